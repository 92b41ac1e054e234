/*
 * Builds tweens for a transform's position, rotation and scale and ties each one to that
 * transform. The public functions choose a pose part and a space; the helpers find the engine's
 * Tweens, wrap the transform in a small accessor and set the target link. Rotation has a second
 * route through Euler angles for turns beyond a full circle.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/DirectTween.h"

namespace varno::engine {
namespace {

// Walks from the transform through its object and scene manager to the engine, so the transform
// must belong to a managed object when a tween is created.
Tweens& TweensOf(Transform& transform) { return transform.gameObject().manager().engine().Get<Tweens>(); }

// The transform is reached only while its object lives: the target link kills the tween
// silently before any step after the object is gone.
TweenHandle Targeted(TweenHandle tween, Transform& transform) { return tween.SetTarget(transform); }

// Each part of the pose read and written directly: no type-erased call per frame.
template <typename T, T (Transform::*Read)() const, void (Transform::*Write)(const T&)>
struct PoseAccess {
    // A plain pointer that does not keep the transform alive; it is valid only because each tween
    // made here goes through Targeted.
    Transform* transform;
    T Get() const { return (transform->*Read)(); }
    void Set(const T& value) const { (transform->*Write)(value); }
};
template <typename T, const T& (Transform::*Read)() const, void (Transform::*Write)(const T&)>
struct LocalPoseAccess {
    // A separate template is needed because the local getters return const references, and a
    // member function pointer used as a template argument must match that type exactly. Get still
    // hands out a copy.
    Transform* transform;
    T Get() const { return (transform->*Read)(); }
    void Set(const T& value) const { (transform->*Write)(value); }
};
using Position = PoseAccess<Vector3, &Transform::position, &Transform::SetPosition>;
using Rotation = PoseAccess<Quaternion, &Transform::rotation, &Transform::SetRotation>;
using LocalPosition = LocalPoseAccess<Vector3, &Transform::localPosition, &Transform::SetLocalPosition>;
using LocalRotation = LocalPoseAccess<Quaternion, &Transform::localRotation, &Transform::SetLocalRotation>;
using LocalScale = LocalPoseAccess<Vector3, &Transform::localScale, &Transform::SetLocalScale>;

template <typename Access, typename T>
TweenHandle Direct(Transform& transform, const T& to, float duration) {
    // T is taken from `to`, so it must match the accessor's value type: Vector3 for positions and
    // scale, Quaternion for rotations.
    return Targeted(TweensOf(transform).ToDirect<T>(Access{&transform}, to, duration), transform);
}

TweenHandle RotateEuler(Transform& transform, const Vector3& euler, float duration, RotateMode mode, bool local) {
    // The lambdas below capture this pointer by value; capturing the reference parameter by value
    // would copy the Transform itself.
    Transform* t = &transform;
    Tweens& tweens = TweensOf(transform);
    if (mode == RotateMode::FastBeyond360) {
        // Through the Euler angles themselves, so whole turns count.
        auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
        auto set = [t, local](Vector3 v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); };
        // Uses the general To with a getter and setter, since the accessors above cover only
        // quaternion rotations. An end of 720 degrees stays 720 here and counts as two turns.
        return Targeted(tweens.To(get, set, euler, duration), transform);
    }
    // Euler angles only at the edge: the tween itself runs on quaternions.
    const Quaternion end = EulerDegrees(euler.x, euler.y, euler.z);
    // A quaternion holds an orientation, not a number of turns: an end of 370 degrees about one
    // axis is the same orientation as 10, and 360 the same as 0.
    return local ? Direct<LocalRotation>(transform, end, duration) : Direct<Rotation>(transform, end, duration);
}

}  // namespace

TweenHandle DOMove(Transform& transform, const Vector3& to, float duration) {
    return Direct<Position>(transform, to, duration);
}

TweenHandle DOLocalMove(Transform& transform, const Vector3& to, float duration) {
    return Direct<LocalPosition>(transform, to, duration);
}

// Angles are in degrees and in world space; `mode` decides between the Euler and quaternion
// routes, whereas DORotateQuaternion always takes the latter.
TweenHandle DORotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(transform, eulerDegrees, duration, mode, false);
}

TweenHandle DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(transform, eulerDegrees, duration, mode, true);
}

TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& to, float duration) {
    return Direct<Rotation>(transform, to, duration);
}

TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float duration) {
    return Direct<LocalRotation>(transform, to, duration);
}

TweenHandle DOScale(Transform& transform, const Vector3& to, float duration) {
    return Direct<LocalScale>(transform, to, duration);
}

TweenHandle DOScale(Transform& transform, float to, float duration) {
    // The single number fills all three axes, so 2 becomes (2, 2, 2); an existing non-uniform
    // scale therefore ends uniform.
    return DOScale(transform, Vector3(to), duration);
}

}  // namespace varno::engine
