#pragma once
// UILoadingAwaiter: lets module operations wait until the loading panel may go away. It
// follows the loading panel through the panel signals; Wait calls back at once when there
// is no loading panel or its visual may already go, otherwise when it may.
#include "engine/di/SignalBus.h"
#include "engine/runtime/Disposable.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace varno {

class LoadingPanel;

class UILoadingAwaiter {
public:
    explicit UILoadingAwaiter(engine::SignalBus& signalBus);
    ~UILoadingAwaiter();
    UILoadingAwaiter(const UILoadingAwaiter&) = delete;
    UILoadingAwaiter& operator=(const UILoadingAwaiter&) = delete;

    engine::Event<> LoadingVisualShow;
    engine::Event<> LoadingVisualHide;

    void Wait(std::function<void()> callback);
    LoadingPanel* CurrentLoadingPanel() const { return m_loadingPanel.Get(); }

private:
    void Forget();
    void OnCanHide(bool canHide);
    void ReleaseVisualSubscription();
    void ReleaseCanHideSubscription();

    engine::SignalBus& m_signalBus;
    engine::Subscription m_showSignal;
    engine::Subscription m_hideSignal;
    engine::Ref<LoadingPanel> m_loadingPanel;
    // Both subscriptions live on a panel that may be destroyed first: they are released
    // only while their panel still exists.
    engine::Ref<LoadingPanel> m_visualPanel;
    engine::EventToken m_visualToken = engine::kNoEventToken;
    std::vector<std::function<void()>> m_callbacks;
    engine::Ref<LoadingPanel> m_canHidePanel;
    engine::Subscription m_canHideSubscription;
};

}  // namespace varno
