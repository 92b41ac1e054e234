/*
 * Combines a control's own flag with its object's state and the CanvasGroups' effect, evaluated
 * afresh on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace varno::engine {

Selectable::Selectable(const Selectable& other) : Behaviour(other), m_interactable(other.m_interactable) {}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && !IsDestroying() &&
           CanvasGroup::EffectOn(gameObject()).interactable;
}

// The fallback is looked up each time and not stored, so a replaced Graphic is picked up.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }

}  // namespace varno::engine
