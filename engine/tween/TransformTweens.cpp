#include "engine/tween/TransformTweens.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

namespace varno::engine {
namespace {

Tweens& TweensOf(Transform& transform) { return transform.gameObject().manager().engine().Get<Tweens>(); }

// The transform is reached only while its object lives: the target link kills the tween
// silently before any step after the object is gone.
TweenHandle Targeted(TweenHandle tween, Transform& transform) { return tween.SetTarget(transform); }

TweenHandle RotateEuler(Transform& transform, const Vector3& euler, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    Tweens& tweens = TweensOf(transform);
    if (mode == RotateMode::FastBeyond360) {
        // Through the Euler angles themselves, so whole turns count.
        auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
        auto set = [t, local](Vector3 v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); };
        return Targeted(tweens.To(get, set, euler, duration), transform);
    }
    auto get = [t, local] { return local ? t->localRotation() : t->rotation(); };
    auto set = [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    return Targeted(tweens.To(get, set, EulerDegrees(euler.x, euler.y, euler.z), duration), transform);
}

}  // namespace

TweenHandle DOMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(TweensOf(transform).To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                                           duration),
                    transform);
}

TweenHandle DOLocalMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(TweensOf(transform).To([t] { return t->localPosition(); },
                                           [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration),
                    transform);
}

TweenHandle DORotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(transform, eulerDegrees, duration, mode, false);
}

TweenHandle DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(transform, eulerDegrees, duration, mode, true);
}

TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& to, float duration) {
    Transform* t = &transform;
    return Targeted(TweensOf(transform).To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                           to, duration),
                    transform);
}

TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float duration) {
    Transform* t = &transform;
    return Targeted(TweensOf(transform).To([t] { return t->localRotation(); },
                                           [t](Quaternion q) { t->SetLocalRotation(q); }, to, duration),
                    transform);
}

TweenHandle DOScale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(TweensOf(transform).To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                           to, duration),
                    transform);
}

TweenHandle DOScale(Transform& transform, float to, float duration) {
    return DOScale(transform, Vector3(to), duration);
}

}  // namespace varno::engine
