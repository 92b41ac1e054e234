#pragma once
// Fading a canvas group's opacity through the tweening facility.
#include "engine/tween/TweenHandle.h"

namespace varno::engine {
class CanvasGroup;
}

namespace varno::CanvasGroupTween {

// From the group's current opacity to `endValue` over `duration` seconds; the tween stops
// with the group and can be killed by the group as its target.
engine::TweenHandle DoAlpha(engine::CanvasGroup& group, float endValue, float duration);

}  // namespace varno::CanvasGroupTween
