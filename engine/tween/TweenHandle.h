#pragma once
// Safe handles to tweens. A handle never keeps its tween alive and never dangles: once the
// tween is killed (completed, killed by hand, by target, or with its destroyed target) the
// handle reads as inactive and every operation on it does nothing. Settings chain:
//
//     TweenHandle t = DOMove(transform, {0, 1, 0}, 0.5f).SetEase(Ease::OutSine).OnComplete([] { ... });
//     if (t.IsActive()) t.Kill();
//
// A default-made handle reads as inactive, so "none" needs no std::optional.
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>

namespace varno::engine {

class Component;
class GameObject;

template <typename Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    // --- state ---
    bool IsActive() const { return Lock() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Active and neither paused nor finished.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Inside a sequence: controlled by the sequence, not on its own.
    bool IsNested() const;
    // 0 for an inactive handle.
    double Duration(bool includeLoops = true) const;
    double Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // --- settings ---
    Self& SetEase(Ease ease);
    Self& SetEase(EaseFunction curve);
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetRelative(bool relative = true);
    // true: unscaled frame time (runs while the time scale is 0).
    Self& SetUpdate(bool ignoreTimeScale);
    // The target Tweens::Kill finds it by; a component or object also links its lifetime,
    // so the tween dies silently with it. A plain pointer is a key only.
    Self& SetTarget(const Component& target);
    Self& SetTarget(const GameObject& target);
    // So that `SetTarget(this)` in a component links too; nullptr clears the target.
    Self& SetTarget(const Component* target);
    Self& SetTarget(const GameObject* target);
    Self& SetTarget(const void* target);
    // Dies silently with `owner` without changing the target.
    Self& SetLink(const Component& owner);
    Self& SetLink(const GameObject& owner);
    Self& SetLink(std::weak_ptr<const void> lifetime);
    Self& SetId(std::string id);
    Self& OnStart(Tween::Callback callback);
    Self& OnUpdate(Tween::Callback callback);
    Self& OnStepComplete(Tween::Callback callback);
    Self& OnComplete(Tween::Callback callback);
    Self& OnKill(Tween::Callback callback);

    // --- control (a nested tween is controlled through its sequence: ignored, with a warning) ---
    // With complete, the tween first jumps to its end with its callbacks.
    void Kill(bool complete = false);
    // Jumps to the end (firing what the way passes) and kills; false for endless loops.
    bool Complete();
    void Pause();
    void Play();
    void TogglePause();

    // Forgets the tween without touching it.
    void Reset() { m_tween.reset(); }

    // The tween itself, or nullptr when it is gone. For engine code (sequences adopt it).
    std::shared_ptr<Tween> Lock() const;

protected:
    Self& self() { return static_cast<Self&>(*this); }
    template <typename Fn>
    Self& Setting(Fn&& apply) {
        if (auto tween = Lock()) apply(*tween);
        return self();
    }
    std::shared_ptr<Tween> Controllable(const char* what) const;

    std::weak_ptr<Tween> m_tween;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // Building; see engine/tween/TweenSequence.h. A tween that cannot join is left as it
    // is (and keeps playing on its own), with a warning.
    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& Prepend(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback callback);
    SequenceHandle& InsertCallback(float time, Tween::Callback callback);

    // A sequence is a tween: it can be kept as one, and nested in another sequence.
    operator TweenHandle() const { return TweenHandle(m_tween); }
};

extern template class BasicTweenHandle<TweenHandle>;
extern template class BasicTweenHandle<SequenceHandle>;

}  // namespace varno::engine
