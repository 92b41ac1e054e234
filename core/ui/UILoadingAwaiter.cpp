/*
 * Holds back callbacks while a loading panel is up. The show signal makes a panel current, Wait
 * either calls back at once or queues, and the queue is emptied when the panel's CanHide value
 * turns true or by Forget, when a loading panel hides or another replaces it. The panel's visual
 * events are passed on as LoadingVisualShow and LoadingVisualHide.
 */
#include "core/ui/UILoadingAwaiter.h"

#include "core/ui/LoadingPanel.h"
#include "core/ui/PanelSignals.h"

namespace varno {

UILoadingAwaiter::UILoadingAwaiter(engine::SignalBus& signalBus) : m_signalBus(signalBus) {
    m_showSignal = m_signalBus.SubscribeScoped<ShowPanelSignal>([this](const ShowPanelSignal& signal) {
        auto* panel = dynamic_cast<LoadingPanel*>(signal.Panel);
        if (!panel) return;
        // Forget runs before the new panel is stored, so the old panel's waiters are called while
        // no loading panel is current, and a Wait made from one of them calls back at once.
        Forget();
        ReleaseVisualSubscription();
        m_loadingPanel = panel;
        m_visualPanel = panel;
        m_visualToken = panel->TriggerVisual.Subscribe([this](bool shown) {
            if (shown) LoadingVisualShow.Invoke();
            else LoadingVisualHide.Invoke();
        });
    });
    m_hideSignal = m_signalBus.SubscribeScoped<HidePanelSignal>([this](const HidePanelSignal& signal) {
        if (dynamic_cast<LoadingPanel*>(signal.Panel)) Forget();
    });
}

UILoadingAwaiter::~UILoadingAwaiter() {
    ReleaseVisualSubscription();
    ReleaseCanHideSubscription();
}

void UILoadingAwaiter::Forget() {
    // The hide signal comes before the panel raises its last TriggerVisual(false), so the
    // visual subscription is kept (until the next loading panel or the panel's end) for
    // LoadingVisualHide to be raised.
    m_loadingPanel = nullptr;
    ReleaseCanHideSubscription();
    // A panel that is going away holds nobody back any more.
    auto callbacks = std::move(m_callbacks);
    // A moved-from vector has unspecified content, hence the clear; a callback that queues again
    // then adds to the member, not to the list being walked.
    m_callbacks.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void UILoadingAwaiter::ReleaseVisualSubscription() {
    if (LoadingPanel* panel = m_visualPanel.Get()) panel->TriggerVisual.Unsubscribe(m_visualToken);
    m_visualPanel = nullptr;
    m_visualToken = engine::kNoEventToken;
}

void UILoadingAwaiter::ReleaseCanHideSubscription() {
    if (m_canHidePanel.Get()) m_canHideSubscription.Dispose();
    else m_canHideSubscription.Detach();
    m_canHidePanel = nullptr;
}

void UILoadingAwaiter::Wait(std::function<void()> callback) {
    LoadingPanel* panel = m_loadingPanel.Get();
    if (!panel || panel->CanHideValue()) {
        if (callback) callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
    // One subscription serves the whole queue: three Waits on a busy panel give three callbacks
    // and one subscription.
    if (m_canHideSubscription.IsActive()) return;
    m_canHidePanel = panel;
    m_canHideSubscription = panel->CanHide().Subscribe([this](const bool& canHide) { OnCanHide(canHide); });
}

void UILoadingAwaiter::OnCanHide(bool canHide) {
    if (!canHide || m_callbacks.empty()) return;
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
    ReleaseCanHideSubscription();
}

}  // namespace varno
