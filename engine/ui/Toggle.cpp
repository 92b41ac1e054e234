/*
 * Switches toggles on and off and keeps those of one group exclusive. Clicks and both setters meet
 * in Set, which checks the group's rule, stores the state, updates the graphic and only then tells
 * the group and the listeners. The group responds in TurnedOn, which writes the state of the other
 * members directly instead of going through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace varno::engine {

Toggle::Toggle(const Toggle& other) : Selectable(other), m_isOn(other.m_isOn) {}

Graphic* Toggle::graphic() const { return m_graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowState();
}

ToggleGroup* Toggle::group() const { return m_group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group is left first. A toggle that joins while on wins: members already on go off
    // and raise their events.
    if (ToggleGroup* old = m_group.Get()) old->Unregister(*this);
    m_group = group;
    if (group) {
        group->Register(*this);
        if (m_isOn) group->TurnedOn(*this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* g = m_group.Get();
    // This toggle is still on here and counts itself: with a size of 1 the request is dropped
    // without an event, with 2 it goes through.
    if (!on && g && !g->allowSwitchOff() && g->ActiveToggles().size() <= 1) return;
    m_isOn = on;
    ShowState();
    if (on && g) g->TurnedOn(*this, notify);
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!m_isOn);
    return true;
}

std::vector<Toggle*> ToggleGroup::Members() const {
    // Drops references whose toggle is gone, which is why m_toggles is mutable.
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    std::vector<Toggle*> members;
    for (const auto& t : m_toggles) members.push_back(t.Get());
    return members;
}

void ToggleGroup::Register(Toggle& toggle) {
    Unregister(toggle);
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = Members();
    std::erase_if(on, [](Toggle* t) { return !t->isOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = m_allowSwitchOff;
    // Lifted during the loop, because Set would otherwise refuse to switch off the last toggle.
    m_allowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    m_allowSwitchOff = allow;
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Members()) {
        if (t == &toggle || !t->isOn()) continue;
        // The toggle that was turned on already reads as on, and its own event follows after
        // these.
        t->m_isOn = false;
        t->ShowState();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace varno::engine
