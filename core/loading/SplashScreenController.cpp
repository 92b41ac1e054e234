#include "core/loading/SplashScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"

namespace varno {

void SplashScreenController::Initialize() {
    gameObject().SetActive(true);
    if (m_showRoutine) StopRoutine(std::exchange(m_showRoutine, {}));
    m_showRoutine = StartRoutine(Show());
}

void SplashScreenController::DeInitialize() {
    if (m_showRoutine) StopRoutine(std::exchange(m_showRoutine, {}));
    gameObject().SetActive(false);
}

std::unique_ptr<engine::Component> SplashScreenController::Clone() const {
    auto copy = std::make_unique<SplashScreenController>(*this);
    copy->m_showRoutine = {};
    return copy;
}

engine::Routine SplashScreenController::Show() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetSpeed(1.0f / m_screenTime);
        animator->SetTrigger(ShowTrigger);
        // Applied at once: an animator that has not run yet enters "default" on its first
        // update and takes the trigger only on the next, and the check below must not see
        // that first "default" as the end of the splash.
        animator->Update(0.0f);
        if (animator->IsInState(DefaultState)) animator->Update(0.0f);
    } else {
        engine::Log::Warning("SplashScreenController: no animator is set; the splash ends at once");
    }
    co_await engine::NextFrame{};
    while (engine::Animator* animator = m_animator.Get()) {
        if (animator->GetCurrentStateName(engine::Animator::kBaseLayer) == DefaultState) break;
        co_await engine::NextFrame{};
    }
    m_showRoutine = {};
}

}  // namespace varno
