/*
 * Ties a widget's show, hide and click animation to one button and keeps track of the click
 * listeners added through it. Awake subscribes OnClick under its own token, while AddListener
 * collects other tokens in m_listeners, so the two groups can be withdrawn separately. OnDestroy
 * withdraws both through the Ref, because the raw m_button may dangle by then.
 */
#include "game/panels/ButtonWidget.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace zaffle {

void ButtonWidget::Awake() {
    m_buttonRef = m_button;
    if (m_button) m_clickToken = m_button->onClick.Subscribe([this] { OnClick(); });
}

void ButtonWidget::OnDestroy() {
    RemoveAllListeners();
    if (auto* button = LiveButton(); button && m_clickToken != varno::engine::kNoEventToken)
        button->onClick.Unsubscribe(m_clickToken);
    m_clickToken = varno::engine::kNoEventToken;
}

varno::engine::Button* ButtonWidget::LiveButton() const { return m_buttonRef.Get(); }

void ButtonWidget::OnClick() {
    if (m_targetAnimator) m_targetAnimator->SetTrigger(m_clickTrigger);
}

void ButtonWidget::SetActive(bool isActive) { gameObject().SetActive(isActive); }

bool ButtonWidget::IsInteractable() const { return m_button && m_button->interactable(); }

void ButtonWidget::SetInteractable(bool interactable) {
    if (m_button) m_button->SetInteractable(interactable);
}

varno::engine::EventToken ButtonWidget::AddListener(std::function<void()> action) {
    if (!m_button || !action) return varno::engine::kNoEventToken;
    // The Ref is refreshed here too, so that tear-down finds a button assigned after Awake.
    m_buttonRef = m_button;
    auto token = m_button->onClick.Subscribe(std::move(action));
    m_listeners.push_back(token);
    return token;
}

bool ButtonWidget::RemoveListener(varno::engine::EventToken token) {
    // Only tokens handed out by AddListener match, so OnClick's own token cannot be withdrawn this
    // way.
    auto it = std::find(m_listeners.begin(), m_listeners.end(), token);
    if (it == m_listeners.end()) return false;
    // The token is forgotten before unsubscribing, so it is gone from the list even when the
    // result is false.
    m_listeners.erase(it);
    return m_button && m_button->onClick.Unsubscribe(token);
}

void ButtonWidget::RemoveAllListeners() {
    if (auto* button = LiveButton())
        for (auto token : m_listeners) button->onClick.Unsubscribe(token);
    m_listeners.clear();
}

void ButtonWidget::ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    SetInteractable(true);
}

void ButtonWidget::HideWidget(bool immediate) {
    SetInteractable(false);
    UiAnimatedWidget::HideWidget(immediate);
}

}  // namespace zaffle
