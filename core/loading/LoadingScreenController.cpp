/*
 * Shows loading progress as a bar and a percentage that ease towards a target. Initialize resets
 * the values and starts the UpdateProgress routine, ChangeProgress moves the target, and the
 * routine redraws through Show on each frame until it is stopped.
 */
#include "core/loading/LoadingScreenController.h"

#include "engine/math/Math.h"
#include "engine/routine/Routines.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace varno {
namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void LoadingScreenController::Initialize(bool showTolvexLogo) {
    if (auto* label = m_percent.Get()) label->gameObject().SetActive(m_usePercents);
    gameObject().SetActive(true);
    m_percentValue = 0.0f;
    m_oldValue = 0.0f;
    m_progress = 1.0f;
    Show(0.0f);
    if (auto* icon = m_gameIcon.Get()) {
        // The build runs as the Android one: its icon is shown.
        icon->SetSprite(m_androidIcon);
        icon->gameObject().SetActive(showTolvexLogo);
    }
    SetActive(m_tolvexLogo.Get(), showTolvexLogo);
    SetActive(m_gameNameText.Get(), showTolvexLogo);
    // A repeated Initialize must not leave two loops moving the same value.
    StopUpdateProgress();
    m_updateProgress = StartRoutine(UpdateProgress());
}

void LoadingScreenController::ChangeProgress(float percent) {
    // The shown value jumps to the previous target and eases on from there. After targets 0.25 and
    // 0.55, a bar still at 0.2 restarts from 0.25.
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

void LoadingScreenController::EndProgress() {
    StopUpdateProgress();
    Show(1.0f);
}

void LoadingScreenController::DeInitialize() {
    StopUpdateProgress();
    gameObject().SetActive(false);
}

void LoadingScreenController::StopUpdateProgress() {
    // The handle is cleared as it is handed over, so a second call does nothing.
    if (m_updateProgress) StopRoutine(std::exchange(m_updateProgress, {}));
}

bool LoadingScreenController::IsUpdating() const {
    return m_updateProgress && gameObject().manager().routines().IsRunning(m_updateProgress);
}

std::unique_ptr<engine::Component> LoadingScreenController::Clone() const {
    auto copy = std::make_unique<LoadingScreenController>(*this);
    // The running routine belongs to the original; with its handle, the copy could stop it.
    copy->m_updateProgress = {};
    return copy;
}

engine::Routine LoadingScreenController::UpdateProgress() {
    // From the next frame on: the screen first shows the reset state Initialize set.
    while (true) {
        co_await engine::NextFrame{};
        // Clamping keeps a long frame from overshooting. With speed 2 and a frame of 0.1 s the
        // factor is 0.2, taking 0.25 towards 0.55 to 0.31.
        const float factor = engine::Clamp01(engine::Time::DeltaTime() * m_speed);
        m_percentValue = engine::Lerp(m_percentValue, m_progress, factor);
        Show(m_percentValue);
    }
}

void LoadingScreenController::Show(float value) {
    // The cast truncates, so 0.999 reads 99%; EndProgress shows exactly 1 to reach 100%.
    if (auto* label = m_percent.Get()) label->SetText(fmt::format("{0}%", static_cast<int>(value * 100.0f)));
    if (auto* bar = m_progressBar.Get()) bar->SetValue(value);
}

}  // namespace varno
