#pragma once
// Button: raises onClick when pressed and released over it, or when a script clicks it,
// provided it is interactable (see Selectable::IsInteractable).
#include "engine/reactive/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace varno::engine {

class Button : public Selectable {
public:
    Button() = default;
    // Copies the settings; listeners stay with the original.
    Button(const Button& other) : Selectable(other) {}

    Event<> onClick{"Button onClick"};

    // Raises onClick (a throwing listener is logged) when the button is interactable, active
    // and enabled; returns whether it did.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};

}  // namespace varno::engine
