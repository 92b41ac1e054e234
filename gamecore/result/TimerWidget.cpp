/*
 * Runs the countdown as a routine that redraws once a frame and ends with the finish callback.
 * Showing and hiding both stop a running count first, so at most one routine drives the widget.
 */
#include "gamecore/result/TimerWidget.h"

#include "core/modules/text/NumberFormat.h"
#include "engine/routine/Routines.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace varno {

void TimerWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    StopCountdown();
    if (Data()) m_countdown = StartRoutine(Countdown(*Data()));
}

void TimerWidget::HideWidget(bool immediate) {
    StopCountdown();
    TypedUiAnimatedWidget::HideWidget(immediate);
}

// The record is taken by value, so the routine keeps its own copy while suspended between frames.
// With Seconds at zero or below the loop is skipped and the callback follows at once.
engine::Routine TimerWidget::Countdown(TimerWidgetData data) {
    float left = data.Seconds;
    while (left > 0.0f) {
        Display(left, data.Seconds);
        co_await engine::NextFrame{};
        left -= engine::Time::DeltaTime();
    }
    Display(0.0f, data.Seconds);
    // Done before the callback, which usually hides the panel and with it this widget.
    m_countdown = {};
    if (data.EventTimerFinished) data.EventTimerFinished(this);
}

void TimerWidget::Display(float left, float total) {
    // Rounding up makes 2.3 seconds show as 3, and "0" appears only once the time is up.
    if (m_timeText) m_timeText->SetText(NumberFormat::Format(static_cast<double>(std::ceil(left)), "0"));
    // The check on total avoids dividing by zero for an empty countdown.
    if (m_progressImage) m_progressImage->SetFillAmount(total > 0.0f ? left / total : 0.0f);
}

bool TimerWidget::IsCounting() const {
    // A set handle alone does not prove the routine is still running, so the manager is asked as
    // well.
    return m_countdown && gameObject().manager().routines().IsRunning(m_countdown);
}

void TimerWidget::StopCountdown() {
    if (IsCounting()) StopRoutine(m_countdown);
    m_countdown = {};
}

}  // namespace varno
