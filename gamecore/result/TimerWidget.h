#pragma once
// TimerWidget: the lose panel's countdown. Showing it (with a TimerWidgetData) restarts the
// count from Seconds: each frame the text shows the whole seconds left, rounded up, and the
// progress image is filled by the fraction left; at zero it shows "0", empties the image and
// calls EventTimerFinished once. Hiding it stops the count, so the call never comes.
#include "core/ui/UiAnimatedWidget.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "gamecore/result/ResultWidgetData.h"

namespace varno::engine {
class Image;
class Text;
}  // namespace varno::engine

namespace varno {

class TimerWidget : public TypedUiAnimatedWidget<TimerWidgetData> {
public:
    engine::Text* m_timeText = nullptr;
    engine::Image* m_progressImage = nullptr;

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    bool IsCounting() const;

private:
    engine::Routine Countdown(TimerWidgetData data);
    void Display(float left, float total);
    void StopCountdown();

    engine::RoutineHandle m_countdown{};
};

}  // namespace varno
