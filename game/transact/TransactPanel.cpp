#include "game/transact/TransactPanel.h"

#include "engine/debug/ValueText.h"
#include "engine/anim/Animator.h"

#include <fmt/format.h>

namespace zaffle {

std::string TransactPanelData::ToString() const {
    return fmt::format("[TransactData IsOpen={0}]", varno::BoolToString(IsOpen));
}

void TransactPanel::Awake() {
    RegisterMessage(kOpenFinishedMessage, [this] { OnAnimatorOpenAnimationFinished(); });
    RegisterMessage(kCloseFinishedMessage, [this] { OnAnimatorCloseAnimationFinished(); });
}

void TransactPanel::Initialize(std::shared_ptr<varno::UIPanelData> data) {
    UiPanel::Initialize(data);
    UpdatePanel(std::move(data));
}

void TransactPanel::UpdatePanel(std::shared_ptr<varno::UIPanelData> data) {
    UiPanel::UpdatePanel(std::move(data));
    if (m_animator) {
        m_animator->gameObject().SetActive(true);
        // Enters the default state on a fresh panel, so the trigger below is taken next frame.
        m_animator->Update(0.0f);
        // Only the latest request counts: one not taken yet is withdrawn.
        m_animator->ResetTrigger(IsOpen() ? kCloseTrigger : kOpenTrigger);
        m_animator->SetTrigger(IsOpen() ? kOpenTrigger : kCloseTrigger);
    }
    // Drawn over the other panels of its layer while it covers a change.
    transform().SetAsLastSibling();
}

void TransactPanel::OnAnimatorOpenAnimationFinished() {
    EventOpenAnimationFinished.Invoke(this);
    m_isShow = false;
}

void TransactPanel::OnAnimatorCloseAnimationFinished() {
    EventCloseAnimationFinished.Invoke(this);
    m_isShow = true;
}

}  // namespace zaffle
