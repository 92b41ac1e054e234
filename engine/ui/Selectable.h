#pragma once
// Selectable: the base of controls the player operates (Button, Toggle, Slider). It owns
// the interactable flag and answers whether the control can be used now, which also
// depends on being active and enabled and on the CanvasGroups above it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace varno::engine {

class Graphic;

class Selectable : public Behaviour, public IPointerHandler {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    // interactable, active and enabled, and no CanvasGroup above forbids interaction.
    bool IsInteractable() const;
    bool AcceptsPointer() const override { return IsInteractable(); }

    // The graphic that shows the control's state (the renderer tints it when not
    // interactable). Defaults to a Graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

protected:
    Selectable() = default;
    Selectable(const Selectable& other);  // settings only; the target graphic is not shared

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
};

}  // namespace varno::engine
