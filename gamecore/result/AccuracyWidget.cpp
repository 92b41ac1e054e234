#include "gamecore/result/AccuracyWidget.h"

#include "engine/routine/Routines.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gamecore/result/CompositeFormat.h"

namespace varno {

void AccuracyWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // Whatever this show does, an earlier animation must not go on moving the bar or hide it.
    StopAnimation();
    if (!Data()) return;
    const AccuracyData data = *Data();
    SetProgress(data.StartProgress, data.MaxProgress);
    if (!data.IsAnimate) {
        SetProgress(data.EndProgress, data.MaxProgress);
        return;
    }
    m_animation = StartRoutine(AnimateProgress(data.StartProgress, data.EndProgress, data.MaxProgress));
}

void AccuracyWidget::HideWidget(bool immediate) {
    StopAnimation();
    TypedUiAnimatedWidget::HideWidget(immediate);
}

engine::Routine AccuracyWidget::AnimateProgress(float start, float end, float max) {
    co_await engine::Seconds{m_animationProgressDelay};
    const float duration = m_animationProgressDuration;
    for (float t = 0.0f; t < duration; t += engine::Time::DeltaTime()) {
        SetProgress(start + (end - start) * (t / duration), max);
        co_await engine::NextFrame{};
    }
    SetProgress(end, max);
    co_await engine::Seconds{m_animationProgressAfterDelay};
    // Finished before hiding, so the hide does not stop the routine that calls it.
    m_animation = {};
    HideWidget(false);
}

void AccuracyWidget::SetProgress(float value, float max) {
    // A record without a maximum draws an empty bar rather than a division by zero.
    if (m_progressSlider) m_progressSlider->SetValue(max != 0.0f ? value / max : 0.0f);
    if (m_progressValueTextMeshProUGUI)
        m_progressValueTextMeshProUGUI->SetText(CompositeFormat::Format(m_progressValueTextFormat, {value}));
}

bool AccuracyWidget::IsAnimating() const {
    // A deactivated widget's routine stops with it, so ask the routines rather than keep a flag.
    return m_animation && gameObject().manager().routines().IsRunning(m_animation);
}

void AccuracyWidget::StopAnimation() {
    if (IsAnimating()) StopRoutine(m_animation);
    m_animation = {};
}

}  // namespace varno
