/*
 * Builds a tween that reads and writes a canvas group's alpha through two callbacks.
 */
#include "core/ui/CanvasGroupTween.h"

#include "engine/scene/Ref.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace varno::CanvasGroupTween {

engine::TweenHandle DoAlpha(engine::CanvasGroup& group, float endValue, float duration) {
    // Both callbacks hold this reference by value and test it on each call, so neither touches the
    // group once the reference is empty; the getter then answers 0.
    engine::Ref<engine::CanvasGroup> ref(&group);
    auto& tweens = engine::Engine::Current().Get<engine::Tweens>();
    engine::TweenHandle tween = tweens.To([ref] { return ref ? ref->alpha() : 0.0f; },
                                          [ref](float value) {
                                              if (ref) ref->SetAlpha(value);
                                          },
                                          endValue, duration);
    tween.SetTarget(group);
    return tween;
}

}  // namespace varno::CanvasGroupTween
