/*
 * Runs a panel's life between Initialize and DeInitialize: its state, its data, its animation and
 * the stage under which subscriptions are filed. ShowPanel and HidePanel set a passing state and
 * start a routine over the animators; the routine sets the final state once they are done. The
 * signals are fired when a show or hide has been started, without waiting for the animation.
 */
#include "core/ui/UIPanel.h"

#include "core/ui/PanelSignals.h"
#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/runtime/Engine.h"

namespace varno {

UIPanel::~UIPanel() = default;

void UIPanel::Inject(engine::DiContainer& container) {
    m_signalBus = &container.Resolve<engine::SignalBus>();
}

void UIPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    // A derived class that subscribes while initialising calls this first, otherwise its
    // subscription is filed under the previous stage.
    m_stage = SubscriptionStage::Inactive;
    m_baseData = std::move(data);
}

void UIPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) { m_baseData = std::move(data); }

void UIPanel::DeInitialize() {
    m_baseData.reset();
    FreeSubscribers(SubscriptionStage::Inactive);
    m_stage = SubscriptionStage::None;
}

void UIPanel::ShowPanel(bool showInstance) {
    m_stage = SubscriptionStage::Show;
    // Set before StartAnimation, because a routine with no animators can finish within that call
    // and set Show, which a later assignment would overwrite.
    m_state = PanelState::Showing;
    StartAnimation(true, showInstance);
    if (m_signalBus) m_signalBus->TryFire(ShowPanelSignal{this});
}

void UIPanel::HidePanel(bool hideInstance) {
    m_state = PanelState::Hiding;
    StartAnimation(false, hideInstance);
    FreeSubscribers(SubscriptionStage::Show);
    m_stage = SubscriptionStage::Inactive;
    if (m_signalBus) m_signalBus->TryFire(HidePanelSignal{this});
}

void UIPanel::InvokeHidePanel() {
    if (m_uiManager) m_uiManager->HidePanel(m_panelId, {}, false);
}

void UIPanel::Subscribe(engine::Subscription subscription) {
    m_subscribers.Add(std::move(subscription), SubscribersContainer::StageKey(m_stage));
}

void UIPanel::FreeSubscribers(SubscriptionStage stage) { m_subscribers.FreeSubscribers(SubscribersContainer::StageKey(stage)); }

void UIPanel::Place(std::string panelId, UIManager* manager, engine::Canvas* canvas, engine::CanvasScaler* scaler,
                    engine::Component* uiCamera) {
    m_panelId = std::move(panelId);
    m_uiManager = manager;
    m_canvas = canvas;
    m_canvasScaler = scaler;
    m_uiCamera = uiCamera;
}

void UIPanel::StartAnimation(bool show, bool instance) {
    // A new show or hide supersedes the one still running.
    if (m_animationRunning) {
        StopRoutine(m_animationRoutine);
        m_animationRunning = false;
    }
    m_animationRunning = true;
    engine::RoutineHandle handle = StartRoutine(AnimationRoutine(show, instance));
    // A routine that finished within the call has already cleared the flag.
    if (m_animationRunning) m_animationRoutine = handle;
}

bool UIPanel::AnimatorPending(const UIPanelAnimator& animator, bool show) const {
    // An animator without a state machine plays nothing, so there is nothing to wait for.
    if (!animator.GetAnimator()) return false;
    return show ? !animator.IsShow() : !animator.IsHide();
}

// Works in two phases: play each animator once its delay has passed, then poll until none is
// pending. With delays of 0 and 0.25 and frames of 0.1 s, the first plays at elapsed 0 and the
// second on the fourth pass, at about 0.3. The first phase waits a frame after the last play, so
// the animators have that frame to react before they are polled.
engine::Routine UIPanel::AnimationRoutine(bool show, bool instance) {
    const PanelState finalState = show ? PanelState::Show : PanelState::Hide;
    double elapsed = 0.0;
    std::vector<std::size_t> waiting;
    for (std::size_t i = 0; i < m_animators.size(); ++i) waiting.push_back(i);
    while (!waiting.empty()) {
        std::vector<std::size_t> later;
        for (std::size_t index : waiting) {
            UIPanelAnimator& animator = m_animators[index];
            const float delay = show ? animator.ShowConfig().m_delay : animator.HideConfig().m_delay;
            if (delay <= elapsed) {
                if (show) animator.PlayShow(instance);
                else animator.PlayHide(instance);
            } else {
                later.push_back(index);
            }
        }
        waiting = std::move(later);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    while (true) {
        bool pending = false;
        for (const UIPanelAnimator& animator : m_animators) pending = pending || AnimatorPending(animator, show);
        if (!pending) break;
        co_await engine::NextFrame{};
    }
    // With the flag cleared, StartAnimation neither keeps the handle of a finished routine nor
    // tries to stop it later.
    m_animationRunning = false;
    m_animationRoutine = {};
    m_state = finalState;
}

}  // namespace varno
