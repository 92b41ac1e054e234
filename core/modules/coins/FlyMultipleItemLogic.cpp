/*
 * Splits an amount into a limited number of coins and gives each its own timeline: a short delay,
 * a scatter around the start, a growing wait, the flight to the target and the report of its
 * share. The timelines share one Flight counter, and the last to complete reports the end. They
 * all carry this strategy as their target, which is how Stop finds them. Coins are rented from the
 * pool at the start and go back when their timeline is killed.
 */
#include "core/modules/coins/FlyMultipleItemLogic.h"

#include "engine/json/JsonMembers.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace varno {

namespace {

double RoundToCents(double value) { return std::round(value * 100.0) / 100.0; }  // halves away from zero

// A direction drawn evenly over the sphere: a point of the unit ball, pushed out to its surface.
engine::Vector3 RandomUnitVector() {
    while (true) {
        engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float length = glm::length(p);
        // Points outside the ball are drawn again, since keeping the cube's corners would favour
        // diagonal directions. Points very near the centre are dropped too, because dividing by
        // their length would be unstable. About half of the draws pass.
        if (length > 1e-4f && length <= 1.0f) return p / length;
    }
}

// Moves an item's anchored position (its local position for a plain transform) by `offset`.
engine::TweenHandle Scatter(engine::Tweens& tweens, engine::Transform& item, engine::Vector2 offset, float duration) {
    if (auto* rect = engine::RectTransform::Of(item.gameObject())) {
        return tweens
            .To([rect] { return rect->anchoredPosition(); },
                [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, offset, duration)
            .SetRelative()
            .SetLink(item);
    }
    engine::Transform* transform = &item;
    return tweens
        .To([transform] { return transform->localPosition(); },
            [transform](engine::Vector3 p) { transform->SetLocalPosition(p); }, engine::Vector3(offset, 0.0f), duration)
        .SetRelative()
        .SetLink(item);
}

// The end of one flight, reported once every item's timeline has completed.
struct Flight {
    int remaining = 0;
    FlyItemLogic::Completed onCompleted;
};

}  // namespace

std::vector<double> FlyMultipleItemLogic::Shares(double itemsCount, int maxItemsCount) {
    // An amount that is not finite counts as one item, and the clamp comes before the cast to int,
    // so a huge amount cannot overflow it. An amount of 0.4 gives one item; 12.7 with a limit of 5
    // gives five.
    const double whole = std::isfinite(itemsCount) ? std::floor(itemsCount) : 1.0;
    const double upper = static_cast<double>(std::max(1, maxItemsCount));
    const int n = static_cast<int>(std::clamp(whole, 1.0, upper));
    const double share = RoundToCents(itemsCount / n);
    std::vector<double> shares(static_cast<std::size_t>(n), share);
    // The last share absorbs the rounding, in either direction, so the shares add up to the
    // amount: 10 over three items is 3.33, 3.33 and 3.34, and 20 is 6.67, 6.67 and 6.66.
    shares.back() = share + (itemsCount - share * n);
    return shares;
}

void FlyMultipleItemLogic::StartFlyItem(const FlyItemData& flyItemData, StepCompleted onStepCompleted,
                                        Completed onCompleted) {
    engine::Tweens& tweens = engine::Engine::Current().Get<engine::Tweens>();
    const std::vector<double> shares = Shares(flyItemData.ItemsCount(), m_maxItemsCount);
    const std::shared_ptr<TransformPool>& pool = flyItemData.Pool();
    const engine::Vector3 start = flyItemData.StartPosition();
    // Only x and y come from the target; keeping the start's z holds the coins at one depth for
    // the whole flight.
    const engine::Vector3 target(flyItemData.TargetPosition().x, flyItemData.TargetPosition().y, start.z);

    auto flight = std::make_shared<Flight>();
    // Shares returns at least one element, so the count starts above zero, and it is complete
    // before the first timeline exists.
    flight->remaining = static_cast<int>(shares.size());
    flight->onCompleted = std::move(onCompleted);
    auto onStep = std::make_shared<StepCompleted>(std::move(onStepCompleted));

    float stagger = 0.0f;
    for (double share : shares) {
        engine::Transform* item = pool ? pool->Rent() : nullptr;
        if (item) item->SetPosition(start);
        const engine::Vector3 u = RandomUnitVector();
        // The sum carries over from coin to coin: with intervals of 0.1 the first three coins wait
        // 0.1, 0.2 and 0.3 seconds. They scatter together but leave one after another.
        stagger += engine::Random::Range(m_minFlyInterval, m_maxFlyInterval);

        engine::SequenceHandle timeline = tweens.Sequence();
        timeline.SetTarget(static_cast<const void*>(this));
        timeline.AppendInterval(kBurstDelay);
        // Without an item (no pool, or its prototype is gone) the timeline still keeps the
        // time and reports the share, so the counter and the payer see the whole amount.
        if (item) {
            const engine::Vector2 offset(u.x * m_explosionRadius.x, u.y * m_explosionRadius.y);
            timeline.Append(Scatter(tweens, *item, offset, m_waitTime).SetEase(engine::Ease::OutCirc));
        } else {
            timeline.AppendInterval(m_waitTime);
        }
        timeline.AppendInterval(stagger);
        if (item) timeline.Append(engine::DOMove(*item, target, m_flyTime).SetEase(m_animType));
        else timeline.AppendInterval(m_flyTime);
        // The share is reported as the timeline's last step, ahead of the count below, so the
        // payer is called back after the final amount has been added.
        timeline.AppendCallback([onStep, share] {
            if (*onStep) (*onStep)(share);
        });
        timeline.OnComplete([flight] {
            // Only completed timelines lower the count, so a flight with a killed timeline never
            // reports its end.
            if (--flight->remaining == 0 && flight->onCompleted) flight->onCompleted();
        });
        // The item may be destroyed before its timeline is, so the closure keeps a Ref and asks it
        // again instead of trusting the pointer. Capturing `pool` copies the shared pointer,
        // although the local is a reference, and so keeps the pool alive until the coin is handed
        // back.
        engine::Ref<engine::Transform> rented(item);
        timeline.OnKill([pool, rented] {
            if (engine::Transform* t = rented.Get(); t && pool) pool->Return(*t);
        });
    }
}

void FlyMultipleItemLogic::Stop() {
    // With no current engine there is no tween service to ask, so a late call, such as one from a
    // panel's OnDestroy, does nothing.
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Get<engine::Tweens>().Kill(static_cast<const void*>(this));
}

void FlyMultipleItemLogic::ReadValues(const engine::Json& values) {
    FlyItemLogic::ReadValues(values);
    engine::ReadMember(values, "m_maxItemsCount", m_maxItemsCount);
    std::vector<float> radius;
    // Read into a temporary list, so a radius of the wrong length throws before m_explosionRadius
    // is touched.
    if (engine::ReadMember(values, "m_explosionRadius", radius)) {
        if (radius.size() != 2) throw engine::JsonError("Member 'm_explosionRadius': expected [x, y]");
        m_explosionRadius = {radius[0], radius[1]};
    }
    engine::ReadMember(values, "m_minFlyInterval", m_minFlyInterval);
    engine::ReadMember(values, "m_maxFlyInterval", m_maxFlyInterval);
    engine::ReadMember(values, "m_waitTime", m_waitTime);
}

}  // namespace varno
