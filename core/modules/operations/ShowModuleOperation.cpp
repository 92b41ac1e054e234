/*
 * Shows a module through four chained steps that share m_module and m_args. The load step stores
 * the module and the show step picks it up, so their order matters. The sequence is started either
 * by Start or by a hide operation that takes it through Command, in which case this operation's
 * own completion is not raised.
 */
#include "core/modules/operations/ShowModuleOperation.h"

#include "core/ui/LoadingPanel.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"

namespace varno {

std::shared_ptr<ShowModuleOperation> ShowModuleOperation::Factory::CreateOperation(const std::string& moduleName,
                                                                                   BaseModule::ArgsPtr args) {
    return std::make_shared<ShowModuleOperation>(m_container, moduleName, std::move(args));
}

ShowModuleOperation::ShowModuleOperation(engine::DiContainer& container, std::string moduleName,
                                         BaseModule::ArgsPtr args)
    : ModuleOperation(container),
      m_moduleName(std::move(moduleName)),
      m_args(std::move(args)),
      m_uiManager(container.Resolve<UIManager>()),
      m_uiLoadingAwaiter(container.Resolve<UILoadingAwaiter>()),
      m_sequenceCommand(MakeSequence()) {
    // The steps refer to this operation: whoever runs the sequence keeps the operation alive.
    m_sequenceCommand->Add(MakeStep([this](ActionCommand::CompletionCallback done) { ShowLoadingStep(done); }));
    m_sequenceCommand->Add(MakeStep([this](ActionCommand::CompletionCallback done) { LoadModuleStep(done); }));
    m_sequenceCommand->Add(MakeStep([this](ActionCommand::CompletionCallback done) { HideLoadingStep(done); }));
    m_sequenceCommand->Add(MakeStep([this](ActionCommand::CompletionCallback done) { ShowModuleStep(done); }));
}

// Holds the operation until the sequence completes, because its steps capture a bare pointer to
// it.
void ShowModuleOperation::Start() {
    auto keepAlive = KeepAlive();
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = m_sequenceCommand->Completed.Subscribe([this, keepAlive, token](ICommand& sequence, bool result) {
        sequence.Completed.Unsubscribe(*token);
        Complete(result);
    });
    m_sequenceCommand->Execute();
}

void ShowModuleOperation::ShowLoadingStep(const ActionCommand::CompletionCallback& done) {
    engine::Log::Info("Module '{}': loading panel up", m_moduleName);
    // Reports success without waiting for the panel, so loading starts even if the panel is still
    // on its way.
    m_uiManager.ShowPanel<LoadingPanel>(nullptr);
    done(true);
}

void ShowModuleOperation::LoadModuleStep(const ActionCommand::CompletionCallback& done) {
    // Passes a copy of m_args, as ShowModuleStep needs the same arguments for its check.
    LoadModule(m_moduleName, m_args, [this, done](bool result, BaseModule* module) {
        if (result && module) {
            m_module = module;
            engine::Log::Info("Module '{}': loaded", m_moduleName);
        }
        done(result && module);
    });
}

void ShowModuleOperation::HideLoadingStep(const ActionCommand::CompletionCallback& done) {
    // The flag is read when this step runs, so DontHideLoading has an effect only if called before
    // then.
    if (!m_hideLoading) {
        done(true);
        return;
    }
    m_uiLoadingAwaiter.Wait([this, done] {
        m_uiManager.HidePanel<LoadingPanel>();
        engine::Log::Info("Module '{}': loading panel down", m_moduleName);
        done(true);
    });
}

void ShowModuleOperation::ShowModuleStep(const ActionCommand::CompletionCallback& done) {
    // The reference comes back empty if the module was destroyed after loading, for instance
    // during the wait for the loading panel.
    BaseModule* module = m_module.Get();
    if (!module) {
        engine::Log::Warning("Module '{}' is not shown: it was destroyed while loading", m_moduleName);
        done(false);
        return;
    }
    // Asked again because loading and waiting take time, and the answer given before them, such as
    // the one in AndShowModule, may no longer hold.
    if (!IsCanShow(m_moduleName, m_args)) {
        engine::Log::Warning("Module '{}' is not shown: its configuration refuses it now", m_moduleName);
        done(false);
        return;
    }
    module->Show(nullptr);
    engine::Log::Info("Module '{}': shown", m_moduleName);
    done(true);
}

}  // namespace varno
