#pragma once
// The publisher's splash: its animation plays once ("show") and start-up waits until the
// state machine is back in "default". The animation is slowed so that its one-second clip
// lasts m_screenTime.
#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>

namespace varno {

class SplashScreenController : public engine::Behaviour {
public:
    static constexpr std::string_view ShowTrigger = "show";
    static constexpr std::string_view DefaultState = "default";

    // Activates the splash and plays it.
    void Initialize();
    // Stops the splash and deactivates it.
    void DeInitialize();
    // True while the splash plays.
    bool IsShow() const { return static_cast<bool>(m_showRoutine); }

    float ScreenTime() const { return m_screenTime; }
    void SetScreenTime(float seconds) { m_screenTime = seconds; }
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }

    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Routine Show();

    float m_screenTime = 2.5f;
    engine::Ref<engine::Animator> m_animator;
    engine::RoutineHandle m_showRoutine;
};

}  // namespace varno
