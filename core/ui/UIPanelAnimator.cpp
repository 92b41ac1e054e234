/*
 * Turns a show or hide request into parameter and trigger writes on one animator. Both requests go
 * through Play and differ only in their config and in which trigger is set and which is cleared;
 * the two state queries read layer 0 back. With no animator, requests do nothing and both queries
 * answer false.
 */
#include "core/ui/UIPanelAnimator.h"

namespace varno {

namespace {
constexpr const char* kPlayShow = "play_show";
constexpr const char* kPlayHide = "play_hide";
constexpr const char* kShowState = "ui_panel_anim_show";
constexpr const char* kHideState = "ui_panel_anim_hide";
}  // namespace

void UIPanelAnimator::PlayShow(bool showInstance) { Play(m_showConfig, showInstance, kPlayShow, kPlayHide); }

void UIPanelAnimator::PlayHide(bool hideInstance) { Play(m_hideConfig, hideInstance, kPlayHide, kPlayShow); }

bool UIPanelAnimator::IsShow() const { return IsInState(kShowState); }

bool UIPanelAnimator::IsHide() const { return IsInState(kHideState); }

void UIPanelAnimator::Play(const Config& config, bool instance, const char* trigger, const char* opposite) {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    float speed = 0.0f;
    // An instant play keeps speed 0; otherwise a configured 0 or -2 becomes 0.01, and 1.5 stays
    // 1.5.
    if (!instance) speed = config.m_speed > 0.0f ? config.m_speed : kMinSpeed;
    animator->SetSpeed(speed);
    animator->SetBool("use_instance", instance || config.m_useInstance);
    animator->SetInteger("horizontal_align", static_cast<int>(config.m_horizontalAlign));
    animator->SetInteger("vertical_align", static_cast<int>(config.m_verticalAlign));
    animator->SetBool("use_scale", config.m_useScale);
    // An opposite trigger still pending from an earlier call could otherwise fire after this one
    // and turn the panel back.
    animator->ResetTrigger(opposite);
    animator->SetTrigger(trigger);
    // Apply the change now, so the first pose of the move is in place before the next draw.
    animator->Update(0.0f);
}

bool UIPanelAnimator::IsInState(const char* state) const {
    engine::Animator* animator = m_animator.Get();
    return animator && animator->GetCurrentStateName(0) == state;
}

}  // namespace varno
