#pragma once
// Toggle: an on/off control. A click flips it; its graphic (the check mark) is shown only
// while on. Toggles in a ToggleGroup are exclusive: turning one on turns the others off.
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <vector>

namespace varno::engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Toggle() = default;
    // Copies the settings and state; listeners, graphic and group stay with the original.
    Toggle(const Toggle& other);

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the state changes. Turning off the last toggle that is on in
    // a group that does not allow switching off is refused.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    Event<bool> onValueChanged{"Toggle onValueChanged"};

    // Flips the state when interactable; returns whether it did.
    bool Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

class ToggleGroup : public Behaviour {
public:
    ToggleGroup() = default;
    // Copies the setting; the members stay with the original.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), m_allowSwitchOff(other.m_allowSwitchOff) {}

    // Whether all toggles of the group may be off at once.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    void SetAllTogglesOff(bool notify = true);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ToggleGroup>(*this); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle, bool notify);
    std::vector<Toggle*> Members() const;

    bool m_allowSwitchOff = false;
    mutable std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace varno::engine
