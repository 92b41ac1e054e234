/*
 * Turns changes of the profile's amount into either a plain text update or a flight of coins. An
 * announced payment is parked in m_lastAwaiter, and the next change of the amount takes it out and
 * flies the difference. The announcement therefore has to come before the change; in the other
 * order the counter simply jumps. m_lastCoinsCount is the amount on screen, not the profile's, and
 * grows share by share as the strategy reports landings.
 */
#include "core/modules/coins/CoinsPanel.h"

#include "core/modules/model/User.h"
#include "core/modules/text/NumberFormat.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace varno {

void CoinsPanel::Inject(engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_user = &container.Resolve<User>();
}

// Data from the caller passes through untouched. Otherwise the content's present position becomes
// the data, so when Initialize applies it nothing moves; with no content set the position is zero.
std::shared_ptr<UIPanelData> CoinsPanel::WithPlacement(std::shared_ptr<UIPanelData> data) const {
    if (data) return data;
    const engine::Vector2 current = m_contentRectTransform ? m_contentRectTransform->anchoredPosition() : engine::Vector2(0.0f);
    return std::make_shared<CoinsPanelData>(current);
}

void CoinsPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(WithPlacement(std::move(data)));
    if (m_contentRectTransform && Data()) m_contentRectTransform->SetAnchoredPosition(Data()->AnchorPosition);
}

void CoinsPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) { UiPanel::UpdatePanel(WithPlacement(std::move(data))); }

void CoinsPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    // Set directly rather than through SetShowedCoins, which would compare with the amount left
    // from the last showing and could play the increase effect just for opening the panel.
    m_lastCoinsCount = m_user ? m_user->CoinsCount() : 0.0;
    if (m_coinsValue) m_coinsValue->SetText(NumberFormat::Format(m_lastCoinsCount, m_defaultFormat));

    engine::SignalBus* bus = SignalBus();
    if (bus && bus->IsDeclared<CoinsAwaiter>()) {
        m_awaiterSubscription = bus->SubscribeScoped<CoinsAwaiter>([this](const CoinsAwaiter& a) { OnCoinsAwait(a); });
    } else {
        // Without this subscription no awaiter gets parked, so OnCoinsChanged takes its direct
        // path and the counter still follows the profile.
        engine::Log::Error("CoinsPanel: the signal bus does not declare CoinsAwaiter (CoinsInstaller::Install); "
                           "coins will not fly");
    }
    if (m_user) Subscribe(m_user->CoinsCountReactive().Subscribe([this](const double& v) { OnCoinsChanged(v); }));
    else engine::Log::Error("CoinsPanel: no profile to follow");
}

void CoinsPanel::HidePanel(bool hideInstance) {
    if (m_flyItemLogic) m_flyItemLogic->Stop();
    m_awaiterSubscription.Dispose();
    UiPanel::HidePanel(hideInstance);
}

void CoinsPanel::OnDestroy() {
    // A panel taken down without a hide must not leave timelines calling into it.
    if (m_flyItemLogic) m_flyItemLogic->Stop();
    m_awaiterSubscription.Dispose();
    UiPanel::OnDestroy();
}

void CoinsPanel::OnCoinsAwait(const CoinsAwaiter& awaiter) {
    if (m_lastAwaiter) {
        engine::Log::Warning(std::string(AwaiterNotClearedWarning));
        // Moved out and cleared before the call, so a callback that reaches this panel again does
        // not find the same awaiter and run it twice.
        CoinsAwaiter flushed = std::move(*m_lastAwaiter);
        m_lastAwaiter.reset();
        flushed.InvokeCallback();
    }
    // Nothing to fly, and a payment of nothing does not even change the profile's amount,
    // so waiting for that change would leave the payer hanging.
    if (awaiter.PreparedCoins() <= 0.0) {
        awaiter.InvokeCallback();
        return;
    }
    m_lastAwaiter = awaiter;
}

void CoinsPanel::OnCoinsChanged(double value) {
    if (!m_lastAwaiter) {
        SetShowedCoins(value);
        return;
    }
    CoinsAwaiter awaiter = std::move(*m_lastAwaiter);
    m_lastAwaiter.reset();
    // Measured from the amount on screen: with 10 shown and a profile now at 12.5, 2.5 flies.
    const double delta = value - m_lastCoinsCount;
    // A missing strategy is treated like an amount that did not rise: the counter jumps and the
    // payer is answered at once, since no flight would do it later.
    if (delta <= 0.0 || !m_flyItemLogic) {
        SetShowedCoins(value);
        awaiter.InvokeCallback();
        return;
    }

    const engine::Vector3 target = m_targetTag ? m_targetTag->position() : transform().position();
    // A start point that is already gone: the coins burst out of the counter itself.
    engine::Transform* tag = awaiter.Tag();
    const engine::Vector3 start = tag ? tag->position() : target;
    // The strategy can outlive the panel, and the step callback holds a bare this, so it checks
    // the token before touching it. The completion callback holds its own copy of the awaiter and
    // needs no panel.
    std::weak_ptr<const void> alive = LifetimeToken();
    m_flyItemLogic->StartFlyItem(
        FlyItemData(delta, target, start, m_coinPool),
        [this, alive](double share) {
            if (!alive.expired()) SetShowedCoins(m_lastCoinsCount + share);
        },
        [awaiter] { awaiter.InvokeCallback(); });
    RebuildLayout();
}

void CoinsPanel::SetShowedCoins(double value) {
    // Compared before m_lastCoinsCount is overwritten below. An effect already playing is left to
    // run, so coins landing in quick succession do not restart it.
    if (value > m_lastCoinsCount && m_increaseFxParticleSystem && !m_increaseFxParticleSystem->IsPlaying())
        m_increaseFxParticleSystem->Play();
    m_lastCoinsCount = value;
    if (m_coinsValue) m_coinsValue->SetText(NumberFormat::Format(value, m_defaultFormat));
    RebuildLayout();
}

void CoinsPanel::RebuildLayout() {
    if (m_contentLayoutGroup) m_contentLayoutGroup->SetLayout();
    if (m_contentRectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_contentRectTransform);
}

}  // namespace varno
