#pragma once
// The Tweens facility: makes tweens and advances them once per frame, in FramePhase::Tweens,
// in the order they were made. Get it with `engine.Get<Tweens>()`; the transform shortcuts
// (DOMove, DORotate, ...) are in engine/tween/TransformTweens.h.
//
// Timing: a tween counts frame time from the frame after the one it was made in, so a
// one-second tween made anywhere in a frame ends when one second of frames has passed - the
// same rule as a routine's `co_await Seconds{1}`. Scaled frame time unless SetUpdate(true).
// A finished tween is killed (its handle reads inactive); a tween whose linked target is
// destroyed is killed silently before its next step. An exception from a getter or setter
// is logged and ends that tween (silently: its state is unknown); one from a callback is
// logged and the tween goes on.
//
// Kill by target: a tween made for a component matches the component and its object, so
// Kill(&gameObject) stops the tweens of the object's transform too.
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;
class FrameLoop;
namespace detail {
class TweenPool;
}

class Tweens {
public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- making ---
    // A value from what `getter` answers when the tween starts to `end`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    TweenHandle To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Shortest-way rotation.
    TweenHandle To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                   float duration);
    // A float that outlives the tween (a member of the caller; link the tween to its owner).
    TweenHandle To(float& value, float end, float duration);
    // A value read and written by `access` (Get() and Set(value)) without a type-erased call
    // per frame; defined in engine/tween/DirectTween.h.
    template <typename T, typename Access>
    TweenHandle ToDirect(Access access, const T& end, float duration);
    SequenceHandle Sequence();
    // `callback` after `delay` seconds: an interval followed by a callback.
    TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // --- control by target or id (top-level tweens and sequences); each returns how many ---
    int Kill(const void* target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    int KillAll(bool complete = false);
    int Complete(const void* target);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;
    // Active top-level tweens and sequences.
    std::size_t ActiveCount() const;

    // The ease of value tweens that set none (OutQuad unless changed here).
    Ease DefaultEase() const { return m_defaultEase; }
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }

private:
    template <typename T>
    TweenHandle MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration);
    TweenHandle Add(std::shared_ptr<Tween> tween);
    template <typename Match, typename Action>
    int ForEachMatching(Match&& match, Action&& action);
    void Update();
    void Compact();

    FrameLoop& m_loop;
    detail::TweenPool* m_pool;  // where every tween lives; it leaves with the facility
    std::vector<std::shared_ptr<Tween>> m_tweens;  // top level, in the order made
    Ease m_defaultEase = kDefaultEase;
    int m_updating = 0;
    Subscription m_hook;
};

}  // namespace varno::engine
