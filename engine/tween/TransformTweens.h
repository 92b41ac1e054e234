#pragma once
// Tweens of a transform's pose, made by the Tweens facility of the transform's engine. Each
// targets the transform (Tweens::Kill(&transform) or Kill(&gameObject) stops it) and dies
// silently with its object. Positions and scales move in straight lines; rotations follow
// the RotateMode (see engine/tween/Tween.h).
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace varno::engine {

class Transform;

TweenHandle DOMove(Transform& transform, const Vector3& to, float duration);
TweenHandle DOLocalMove(Transform& transform, const Vector3& to, float duration);

// Euler angles in degrees. Fast: the shortest way to the orientation those angles give.
// FastBeyond360: every degree of the change, so (0, 0, 0) to (360, 0, 0) is one full turn
// about x and ends where it began.
TweenHandle DORotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& to, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& to, float duration);

// Local scale.
TweenHandle DOScale(Transform& transform, const Vector3& to, float duration);
TweenHandle DOScale(Transform& transform, float to, float duration);

}  // namespace varno::engine
