#pragma once
// UIPanelAnimator: drives one animation state machine of a panel or widget through the
// contract every panel animation asset follows: triggers "play_show" / "play_hide", the
// parameters "use_instance", "use_scale", "horizontal_align", "vertical_align", and the
// layer-0 states "ui_panel_anim_show" / "ui_panel_anim_hide" that mark the end poses.
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"

namespace varno {

class UIPanelAnimator {
public:
    enum class MoveHorizontalAlign : int { Center = 0, Left = 1, Right = 2 };
    enum class MoveVerticalAlign : int { Center = 0, Top = 1, Bottom = 2 };

    struct Config {
        float m_delay = 0.0f;  // seconds before this animator starts within a panel show or hide
        float m_speed = 1.0f;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    // A zero or negative speed would freeze the state machine mid-move; this is played instead.
    static constexpr float kMinSpeed = 0.01f;

    UIPanelAnimator() = default;
    UIPanelAnimator(engine::Animator* animator, Config showConfig, Config hideConfig)
        : m_animator(animator), m_showConfig(showConfig), m_hideConfig(hideConfig) {}

    void PlayShow(bool showInstance);
    void PlayHide(bool hideInstance);
    bool IsShow() const;
    bool IsHide() const;

    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }

private:
    void Play(const Config& config, bool instance, const char* trigger, const char* opposite);
    bool IsInState(const char* state) const;

    engine::Ref<engine::Animator> m_animator;
    Config m_showConfig;
    Config m_hideConfig;
};

}  // namespace varno
