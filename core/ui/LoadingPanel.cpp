/*
 * Runs the loading panel's two-stage show from the engine clock. ShowPanel notes the start time
 * with the spinner off and the background transparent; Tick then compares the clock with the two
 * durations, first bringing the visual up and later setting m_canHide. HidePanel does not test
 * m_canHide, so a caller that wants the minimum time kept has to look at it first.
 */
#include "core/ui/LoadingPanel.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace varno {

namespace {
double Now() { return engine::Time::TimeSinceStart(); }
}  // namespace

void LoadingPanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    if (m_loadingTransform) m_loadingTransform->gameObject().SetActive(false);
    SetBackgroundAlpha(0.0f);
    m_panelStartTime = Now();
}

void LoadingPanel::Tick() {
    if (State() != PanelState::Show && State() != PanelState::Showing) return;
    const double now = Now();
    // With both durations at 0.5, a panel first shown at 10.0 brings its visual up on the first
    // tick from 10.5 and allows hiding about 0.5 s later.
    if (!m_showLoading && now - m_panelStartTime >= m_delayBeforeShow) BringVisualUp();
    if (m_showLoading && !m_canHide.Value() && now - m_showLoadingStartTime >= m_minShowLoadingDuration)
        m_canHide.SetValue(true);
}

void LoadingPanel::BringVisualUp() {
    auto& tweens = engine::Engine::Current().Get<engine::Tweens>();
    if (m_bgImage) {
        // The tween calls back in later frames, so both lambdas hold a Ref and test it in case the
        // image is gone by then.
        engine::Ref<engine::Graphic> image(m_bgImage);
        tweens
            .To([image] { return image ? image->color().a : 0.0f; },
                [this, image](float alpha) {
                    if (image) SetBackgroundAlpha(alpha);
                },
                1.0f, SHOW_ANIM_DURATION_SEC)
            .SetTarget(*m_bgImage);
    }
    tweens.DelayedCall(SHOW_ANIM_DURATION_SEC / 2.0f, [this] { TriggerVisual.Invoke(true); }).SetLink(*this);
    if (m_loadingTransform) {
        m_loadingTransform->gameObject().SetActive(true);
        // A relative turn with linear ease and incremental loops joins up without a jump, one turn
        // in 2 s. It repeats without end, hence the Kill in HidePanel.
        m_spinnerTween = engine::DOLocalRotate(*m_loadingTransform, engine::Vector3(0.0f, 0.0f, -360.0f), 2.0f,
                                               engine::RotateMode::FastBeyond360)
                             .SetRelative()
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Incremental);
    }
    m_showLoadingStartTime = Now();
    m_canHide.SetValue(false);
    m_showLoading = true;
}

void LoadingPanel::HidePanel(bool hideInstance) {
    UIPanel::HidePanel(hideInstance);
    if (m_spinnerTween.IsActive()) m_spinnerTween.Kill();
    if (m_showLoading) TriggerVisual.Invoke(false);
}

void LoadingPanel::SetBackgroundAlpha(float alpha) {
    if (!m_bgImage) return;
    engine::Color color = m_bgImage->color();
    color.a = alpha;
    m_bgImage->SetColor(color);
}

}  // namespace varno
