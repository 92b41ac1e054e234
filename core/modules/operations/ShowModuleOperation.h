#pragma once
// ShowModuleOperation: shows a module. Its steps, built when it is made:
//   1. the loading panel comes up (the step does not wait for it);
//   2. the module's content loads unless it is registered, then the module's assets;
//   3. the loading panel goes once it may (skipped after DontHideLoading);
//   4. the module shows if its configuration still allows it.
// A failing step stops the operation with false; the loading panel is then left up.
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/operations/ModuleOperation.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace varno {

class UILoadingAwaiter;
class UIManager;

class ShowModuleOperation : public ModuleOperation {
public:
    // Bound as the show-operation factory of the modules controller.
    class Factory : public IShowModuleOperationFactory {
    public:
        explicit Factory(engine::DiContainer& container) : m_container(container) {}
        std::shared_ptr<ShowModuleOperation> CreateOperation(const std::string& moduleName, BaseModule::ArgsPtr args);
        std::shared_ptr<AbstractCommand> Create(const std::string& moduleName, BaseModule::ArgsPtr args) override {
            return CreateOperation(moduleName, std::move(args));
        }

    private:
        engine::DiContainer& m_container;
    };

    ShowModuleOperation(engine::DiContainer& container, std::string moduleName, BaseModule::ArgsPtr args);

    // The step sequence, for a hide operation that runs it inside its own sequence.
    const std::shared_ptr<SequenceCommand>& Command() const { return m_sequenceCommand; }
    void DontHideLoading() { m_hideLoading = false; }
    const std::string& ModuleName() const { return m_moduleName; }
    std::string ToString() const override { return "ShowModuleOperation(" + m_moduleName + ")"; }

protected:
    void Start() override;

private:
    void ShowLoadingStep(const ActionCommand::CompletionCallback& done);
    void LoadModuleStep(const ActionCommand::CompletionCallback& done);
    void HideLoadingStep(const ActionCommand::CompletionCallback& done);
    void ShowModuleStep(const ActionCommand::CompletionCallback& done);

    std::string m_moduleName;
    BaseModule::ArgsPtr m_args;
    UIManager& m_uiManager;
    UILoadingAwaiter& m_uiLoadingAwaiter;
    std::shared_ptr<SequenceCommand> m_sequenceCommand;
    engine::Ref<BaseModule> m_module;
    bool m_hideLoading = true;
};

}  // namespace varno
