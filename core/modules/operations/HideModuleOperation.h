#pragma once
// HideModuleOperation: hides a module (and unloads it when its configuration says so). It
// can carry what comes up in the module's place:
//   AndShowModule  another module's show steps run first; the old module goes out of
//                  sight as soon as the loading panel's visual covers the screen
//   AndShowPanel   a panel; the module hides once the panel is shown (or, for a panel whose
//                  template still has to load, once it has loaded)
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/operations/ModuleOperation.h"
#include "core/modules/operations/ShowModuleOperation.h"
#include "core/ui/UIManager.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace varno {

class Module;
class UILoadingAwaiter;
class UIPanelData;

class HideModuleOperation : public ModuleOperation {
public:
    // Bound as the hide-operation factory of the modules controller.
    class Factory : public IHideModuleOperationFactory {
    public:
        explicit Factory(engine::DiContainer& container) : m_container(container) {}
        std::shared_ptr<HideModuleOperation> CreateOperation(Module& module);
        std::shared_ptr<AbstractCommand> Create(Module& module) override { return CreateOperation(module); }

    private:
        engine::DiContainer& m_container;
    };

    HideModuleOperation(engine::DiContainer& container, Module& module);
    ~HideModuleOperation() override;

    // False (and nothing changes) when the other module's configuration refuses it.
    bool AndShowModule(const std::string& showModuleName, BaseModule::ArgsPtr args = nullptr);
    template <typename T>
    void AndShowPanel(std::shared_ptr<UIPanelData> data = nullptr, engine::DiContainer* container = nullptr,
                      UIManager::Action showAction = {}, bool showInstance = false) {
        AndShowPanel(m_uiManager.GuidOf<T>(), std::move(data), container, std::move(showAction), showInstance);
    }
    void AndShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data, engine::DiContainer* container,
                      UIManager::Action showAction, bool showInstance);

    std::string ToString() const override;

protected:
    void Start() override;

private:
    std::shared_ptr<ActionCommand> MakeHideStep();
    void HideModule();
    void OnLoadingVisualShow();

    engine::Ref<Module> m_hideModule;
    std::string m_hideModuleName;
    std::shared_ptr<SequenceCommand> m_sequenceCommand;
    ShowModuleOperation::Factory m_showModuleOperationFactory;
    std::shared_ptr<ShowModuleOperation> m_showOperation;  // its steps run in this sequence
    UILoadingAwaiter& m_uiLoadingAwaiter;
    UIManager& m_uiManager;
    engine::Subscription m_loadingVisualSubscription;
    bool m_waitPanelLoaded = false;  // AndShowPanel with a template still loading
    bool m_panelLoaded = false;
    bool m_started = false;
};

}  // namespace varno
