#pragma once
// AccuracyWidget: a progress bar with its value as text. Animated, it waits, runs the bar
// from the start value to the end value, waits again and then hides itself, which lets the
// next widget of the result panel's queue appear; not animated, it shows the end value at
// once and stays.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

#include <string>

namespace varno::engine {
class Slider;
class Text;
}  // namespace varno::engine

namespace varno {

class AccuracyWidget : public TypedUiAnimatedWidget<AccuracyData> {
public:
    engine::Slider* m_progressSlider = nullptr;
    engine::Text* m_progressValueTextMeshProUGUI = nullptr;
    std::string m_progressValueTextFormat = "{0:0}%";
    float m_animationProgressDelay = 0.5f;       // before the bar moves
    float m_animationProgressAfterDelay = 0.5f;  // after it arrived, before the widget hides
    float m_animationProgressDuration = 1.0f;

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
    // Also ends a running progress animation: a widget hidden from outside stays hidden.
    void HideWidget(bool immediate) override;

    bool IsAnimating() const;

private:
    engine::Routine AnimateProgress(float start, float end, float max);
    void SetProgress(float value, float max);
    void StopAnimation();

    engine::RoutineHandle m_animation{};
};

}  // namespace varno
