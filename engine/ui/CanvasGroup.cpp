/*
 * Folds the groups on an object and its ancestors into one effect, walking upward until a group
 * says that those above no longer count.
 */
#include "engine/ui/CanvasGroup.h"

namespace varno::engine {

bool CanvasGroup::CombineInto(Effect& effect) const {
    if (!enabled()) return true;
    effect.alpha *= m_alpha;
    effect.interactable = effect.interactable && m_interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && m_blocksRaycasts;
    return !m_ignoreParentGroups;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool goOn = true;
        // CombineInto stands left of && so that it runs for each group on this object, even after
        // one has ended the walk.
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            goOn = group->CombineInto(effect) && goOn;
        if (!goOn) break;
    }
    return effect;
}

}  // namespace varno::engine
