/*
 * Turns each widget queue into a chain that advances by itself. ShowPanel resets the widgets,
 * leaves out those whose record is missing and starts a chain per queue. ShowChain shows one
 * widget and waits for its shown state to turn false before it goes on. The chains do not wait for
 * each other, so widgets of different queues can be on screen together.
 */
#include "gamecore/result/ResultPanel.h"

#include "engine/ui/RectTransform.h"
#include "gamecore/result/WidgetButtons.h"
#include "gamecore/main/SessionArgs.h"

#include <algorithm>
#include <typeinfo>

namespace varno {

void ResultPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_raysRectTransform) m_raysRectTransform->gameObject().SetActive(true);
    // Widgets left over from an earlier showing start from hidden.
    for (const auto& queue : m_resultWidgetQueues)
        for (UiAnimatedWidget* widget : queue.m_resultWidgetItems)
            if (widget && widget->gameObject().activeSelf()) widget->HideWidget(true);

    for (const auto& queue : m_resultWidgetQueues) {
        std::vector<UiAnimatedWidget*> widgets;
        for (UiAnimatedWidget* widget : queue.m_resultWidgetItems) {
            if (!widget) continue;
            // Every widget starts out of sight; one without its record stays so.
            widget->gameObject().SetActive(false);
            if (widget->RequiredPanelDataType() && !RecordFor(*widget)) continue;
            widgets.push_back(widget);
        }
        ShowChain(std::move(widgets), 0);
    }
}

// The remaining list travels by value into the callback, so it outlives this call. If the second
// of three widgets has nothing to show, hiding the first enters at index 1, the loop passes over
// it and index 2 is shown.
void ResultPanel::ShowChain(std::vector<UiAnimatedWidget*> widgets, std::size_t index) {
    for (; index < widgets.size(); ++index) {
        UiAnimatedWidget* widget = widgets[index];
        widget->gameObject().SetActive(true);
        widget->ShowWidget(RecordFor(*widget), false);
        // A widget with nothing to show hides itself at once; the next one follows directly.
        if (!widget->IsShowedValue()) continue;
        Subscribers.Subscribe<bool>(
            widget->IsShowed(),
            [this, widget, widgets, index](const bool& shown) {
                if (shown) return;
                Subscribers.FreeSubscribers(widget);
                ShowChain(widgets, index + 1);
            },
            widget);
        return;
    }
}

void ResultPanel::HidePanel(bool hideInstance) {
    // Must come before the widgets are hidden: their shown state turning false would otherwise
    // start the next widget of each chain while the panel closes.
    Subscribers.FreeAllSubscribers();
    for (const auto& queue : m_resultWidgetQueues)
        for (UiAnimatedWidget* widget : queue.m_resultWidgetItems)
            if (widget && widget->gameObject().activeSelf()) widget->HideWidget(true);
    if (m_raysRectTransform) m_raysRectTransform->gameObject().SetActive(false);
    UiPanel::HidePanel(hideInstance);
}

std::shared_ptr<UIPanelData> ResultPanel::RecordFor(const UiAnimatedWidget& widget) const {
    const auto type = widget.RequiredPanelDataType();
    if (!type || !Data() || !Data()->Args) return nullptr;
    // Types must match exactly, so a record of a derived type is not found. The first match wins,
    // and two widgets asking for the same type get the same record.
    for (const auto& record : Data()->Args->WidgetArgs())
        if (record && std::type_index(typeid(*record)) == *type) return record;
    return nullptr;
}

std::map<std::string, engine::Button*> ResultPanel::ButtonFields() const {
    std::map<std::string, engine::Button*> buttons;
    for (const auto& queue : m_resultWidgetQueues)
        for (UiAnimatedWidget* widget : queue.m_resultWidgetItems)
            if (widget) AddWidgetButtons(*widget, buttons);
    return buttons;
}

void ResultPanel::AddWidgetButtons(UiAnimatedWidget& widget, std::map<std::string, engine::Button*>& buttons) const {
    if (auto* next = dynamic_cast<ResultNextButtonWidget*>(&widget))
        if (next->m_nextButton) buttons.emplace("m_nextButton", next->m_nextButton);
    // emplace keeps the first button stored under a name, so a later widget with the same field
    // name does not replace it.
    if (auto* carrier = dynamic_cast<IWidgetButtons*>(&widget))
        for (const auto& [field, button] : carrier->ButtonFields())
            if (button) buttons.emplace(field, button);
}

}  // namespace varno
