#pragma once
// UIPanel: base of every panel. A panel is the root component of an object template shown
// by UIManager on the layer its layer order names. It owns its show and hide animation (a
// routine over its animators), its data and the subscriptions it makes while inactive or
// shown, released when it is destroyed or hidden respectively.
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UIPanelData.h"
#include "core/utils/SubscribersContainer.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varno::engine {
class Button;
class Canvas;
class CanvasScaler;
class SignalBus;
}  // namespace varno::engine

namespace varno {

class UIManager;

class UIPanel : public engine::Behaviour {
public:
    enum class PanelState : int { Hide = 0, Show = 1, Hiding = 2, Showing = 3 };

    // The panel table's key for this class; panel classes shadow it with their own name.
    static constexpr const char* kFullName = nullptr;

    UIPanel() = default;
    ~UIPanel() override;

    // Resolves the signal bus when the template is instantiated through a container.
    void Inject(engine::DiContainer& container) override;

    virtual void Initialize(std::shared_ptr<UIPanelData> data);
    virtual void UpdatePanel(std::shared_ptr<UIPanelData> data);
    virtual void DeInitialize();
    // Called every frame by the manager while the panel is fully shown.
    virtual void Tick() {}
    virtual void ShowPanel(bool showInstance);
    virtual void HidePanel(bool hideInstance);
    virtual int GetPanelOrder() const { return m_layerOrder; }

    // Closes this panel through the manager (for buttons that close their own panel).
    void InvokeHidePanel();

    // The class's table name (kFullName) as seen through a base pointer; scripts name panels by it.
    virtual const char* FullName() const { return kFullName; }
    // The buttons a script can click, by the name of the field that holds them.
    virtual std::map<std::string, engine::Button*> ButtonFields() const { return {}; }

    // Files a subscription under the current stage: made while shown, it is released on
    // hide; made while inactive, on destruction (DeInitialize).
    void Subscribe(engine::Subscription subscription);
    void FreeSubscribers(SubscriptionStage stage);

    // Template settings.
    int m_layerOrder = 1;
    std::vector<UIPanelAnimator> m_animators;

    const std::string& PanelId() const { return m_panelId; }
    const std::shared_ptr<UIPanelData>& BaseData() const { return m_baseData; }
    PanelState State() const { return m_state; }
    SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    engine::Canvas* Canvas() const { return m_canvas; }
    engine::CanvasScaler* CanvasScaler() const { return m_canvasScaler; }
    engine::Component* UiCamera() const { return m_uiCamera; }
    UIManager* Manager() const { return m_uiManager; }
    engine::SignalBus* SignalBus() const { return m_signalBus; }

    // Set by the show command when it places the panel.
    void Place(std::string panelId, UIManager* manager, engine::Canvas* canvas, engine::CanvasScaler* scaler,
               engine::Component* uiCamera);
    void SetSignalBus(engine::SignalBus* bus) { m_signalBus = bus; }
    // The load of the template this panel was made from; released when the panel is unloaded.
    void HoldTemplate(engine::AsyncOperationHandleBase load) { m_templateLoad = std::move(load); }
    void ReleaseTemplate() {
        if (m_templateLoad.IsValid()) m_templateLoad.Release();
        m_templateLoad = {};
    }

private:
    engine::Routine AnimationRoutine(bool show, bool instance);
    void StartAnimation(bool show, bool instance);
    bool AnimatorPending(const UIPanelAnimator& animator, bool show) const;

    UIManager* m_uiManager = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    engine::RoutineHandle m_animationRoutine{};
    bool m_animationRunning = false;
    std::string m_panelId;
    std::shared_ptr<UIPanelData> m_baseData;
    PanelState m_state = PanelState::Hide;
    SubscriptionStage m_stage = SubscriptionStage::None;
    engine::Canvas* m_canvas = nullptr;
    engine::CanvasScaler* m_canvasScaler = nullptr;
    engine::Component* m_uiCamera = nullptr;
    SubscribersContainer m_subscribers;
    engine::AsyncOperationHandleBase m_templateLoad;
};

}  // namespace varno
