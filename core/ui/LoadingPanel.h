#pragma once
// LoadingPanel: covers module changes. Its visual (dim background and spinner) comes up
// only when the panel has been on screen for m_delayBeforeShow; once up it stays at least
// m_minShowLoadingDuration, which CanHide reports. So a quick change shows nothing and
// waits for nothing, and a slow one never flashes the spinner.
#include "core/ui/UIPanel.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/TweenHandle.h"

namespace varno::engine {
class Graphic;
}

namespace varno {

class LoadingPanel : public UIPanel {
public:
    static constexpr const char* kFullName = "Meta.UI.MessageBoards.LoadingPanel";
    const char* FullName() const override { return kFullName; }
    static constexpr float SHOW_ANIM_DURATION_SEC = 0.2f;

    engine::Graphic* m_bgImage = nullptr;
    engine::Transform* m_loadingTransform = nullptr;
    float m_delayBeforeShow = 0.5f;
    float m_minShowLoadingDuration = 0.5f;

    // Raised with true shortly after the visual starts coming up, with false when a panel
    // whose visual was up starts hiding.
    engine::Event<bool> TriggerVisual;

    engine::IReadOnlyReactiveProperty<bool>& CanHide() { return m_canHide; }
    bool CanHideValue() const { return m_canHide.Value(); }
    bool ShowLoading() const { return m_showLoading; }

    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    void Tick() override;

private:
    void BringVisualUp();
    void SetBackgroundAlpha(float alpha);

    double m_panelStartTime = 0.0;
    double m_showLoadingStartTime = 0.0;
    bool m_showLoading = false;
    engine::ReactiveProperty<bool> m_canHide{true};
    engine::TweenHandle m_spinnerTween;
};

}  // namespace varno
