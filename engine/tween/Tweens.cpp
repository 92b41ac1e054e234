/*
 * Makes tweens, keeps the top-level ones in creation order and steps them from a frame hook. New
 * tweens join the end of the list, whether through Add or Sequence. Killed tweens, and those a
 * sequence has adopted, stay listed until Compact drops them, which it does only when no walk is
 * running. The m_updating counter tracks those walks, so callbacks may make or kill tweens at any
 * point.
 */
#include "engine/tween/Tweens.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/DirectTween.h"

#include <algorithm>

namespace varno::engine {

// The hook comes last in the member order, so the list and counters that Update uses exist before
// it can be called.
Tweens::Tweens(Engine& engine)
    : m_loop(engine.Loop()),
      m_pool(detail::TweenPool::Create()),
      m_hook(engine.Loop().AddScopedHook(FramePhase::Tweens, "tweens", [this] { Update(); })) {}

Tweens::~Tweens() {
    // The hook goes first so that no Update can run during teardown. The list is cleared before
    // Leave, letting go of the facility's own references while it still owns the pool.
    m_hook.Dispose();
    // The world is going away with the engine: nothing a callback could reach is safe now.
    for (auto& tween : m_tweens) tween->KillSilently();
    m_tweens.clear();
    m_pool->Leave();
}

template <typename T>
TweenHandle Tweens::MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    return ToDirect<T>(FunctionAccess<T>{std::move(getter), std::move(setter)}, end, duration);
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                       float duration) {
    return MakeValue<Vector4>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                       float duration) {
    return MakeValue<Quaternion>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(float& value, float end, float duration) {
    float* target = &value;
    // The float's address doubles as the target, so Kill(&value) can find this tween.
    return MakeValue<float>([target] { return *target; }, [target](float v) { *target = v; }, end, duration)
        .SetTarget(static_cast<const void*>(target));
}

// Does the same registration as Add, but keeps the concrete type that SequenceHandle is built
// from.
SequenceHandle Tweens::Sequence() {
    auto sequence = std::allocate_shared<TweenSequence>(detail::TweenPoolAllocator<TweenSequence>(m_pool));
    sequence->SetCreatedFrame(m_loop.Time().frameCount);
    m_tweens.push_back(sequence);
    return SequenceHandle(sequence);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A delay of 2 makes the sequence 2 seconds long and places the callback at 2, its very end. A
    // negative delay counts as 0.
    return Sequence().AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(ignoreTimeScale);
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    tween->SetCreatedFrame(m_loop.Time().frameCount);
    // The handle is made before the move, which leaves the local pointer empty.
    TweenHandle handle(tween);
    m_tweens.push_back(std::move(tween));
    return handle;
}

// Returns how many tweens matched, including those killed silently because their target is gone.
// Each one is checked again when its turn comes, as an earlier action may have killed it or put it
// in a sequence. Tweens made by the actions are not in the snapshot, so KillAll ends even if
// callbacks keep making new ones. When called from a callback inside Update, the closing Compact
// does nothing and the outer walk carries on with its list intact.
template <typename Match, typename Action>
int Tweens::ForEachMatching(Match&& match, Action&& action) {
    // Actions fire callbacks, which may make or kill tweens: work on a snapshot.
    auto snapshot = m_tweens;
    int count = 0;
    ++m_updating;
    for (auto& tween : snapshot) {
        if (!tween->IsActive() || tween->IsNested() || !match(*tween)) continue;
        ++count;
        if (tween->TargetGone())
            tween->KillSilently();
        else
            action(*tween);
    }
    --m_updating;
    Compact();
    return count;
}

int Tweens::Kill(const void* target, bool complete) {
    return ForEachMatching([target](const Tween& t) { return t.Matches(target); },
                           [complete](Tween& t) {
                               if (complete) t.Complete();
                               t.Kill();
                           });
}

int Tweens::Kill(std::string_view id, bool complete) {
    // An empty id matches nothing, not even tweens whose own Id() is empty.
    return ForEachMatching([id](const Tween& t) { return !id.empty() && t.Id() == id; },
                           [complete](Tween& t) {
                               if (complete) t.Complete();
                               t.Kill();
                           });
}

int Tweens::KillAll(bool complete) {
    return ForEachMatching([](const Tween&) { return true; },
                           [complete](Tween& t) {
                               if (complete) t.Complete();
                               t.Kill();
                           });
}

int Tweens::Complete(const void* target) {
    return ForEachMatching([target](const Tween& t) { return t.Matches(target); },
                           [](Tween& t) {
                               // Killed only if Complete succeeds; otherwise the tween plays on.
                               // Kill with `complete` set ends it either way.
                               if (t.Complete()) t.Kill();
                           });
}

int Tweens::Pause(const void* target) {
    return ForEachMatching([target](const Tween& t) { return t.Matches(target); }, [](Tween& t) { t.Pause(); });
}

int Tweens::Play(const void* target) {
    return ForEachMatching([target](const Tween& t) { return t.Matches(target); }, [](Tween& t) { t.Play(); });
}

bool Tweens::IsTweening(const void* target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [target](const auto& t) {
        // Tests the target itself, since a tween whose target has just gone stays active until the
        // next Update or matching call. Paused tweens count as tweening.
        return t->IsActive() && !t->IsNested() && !t->TargetGone() && t->Matches(target);
    });
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                                  [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

void Tweens::Update() {
    const FrameTime& time = m_loop.Time();
    const std::int64_t frame = time.frameCount;
    ++m_updating;
    // By index: tweens made by callbacks are appended (and wait for the next frame); none is
    // removed before Compact, so the list keeps each one alive through its step.
    bool stale = false;  // something to drop: compacting walks every tween again, so only then
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        // The raw pointer stays good when a callback's new tween makes the vector reallocate: only
        // the shared pointers move, not the tweens.
        Tween* tween = m_tweens[i].get();
        // A nested tween is driven by its sequence through GoTo and kept alive by its entry;
        // stepping it here too would advance it twice.
        if (!tween->IsActive() || tween->IsNested()) {
            stale = true;
            continue;
        }
        // A tween made in frame 10 takes its first step in frame 11. The pause test comes before
        // the target test, so a paused tween is not dropped here when its target goes.
        if (tween->IsPaused() || tween->CreatedFrame() >= frame) continue;
        if (tween->TargetGone()) {
            tween->KillSilently();
            stale = true;
            continue;
        }
        const double step = tween->IgnoresTimeScale() ? time.unscaledDeltaTime : time.deltaTime;
        if (!SafeInvoke("tween update", [&] { tween->Advance(step); })) {
            tween->KillSilently();
            stale = true;
        } else if (tween->IsComplete() || !tween->IsActive()) {
            tween->Kill();  // nothing when a callback killed it already
            stale = true;
        }
    }
    --m_updating;
    // A tween killed after the walk has passed it may not set the flag; the next Update finds it
    // inactive and drops it then.
    if (stale) Compact();
}

void Tweens::Compact() {
    // Erasing during a walk would shift the indexes Update relies on and could destroy the tween
    // being stepped.
    if (m_updating > 0) return;
    std::erase_if(m_tweens, [](const auto& t) { return !t->IsActive() || t->IsNested(); });
}

}  // namespace varno::engine
