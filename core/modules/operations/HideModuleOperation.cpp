/*
 * Takes a module off the screen and can bring up another module or a panel in its place. The
 * constructor prepares a sequence with just the hide step; AndShowModule and AndShowPanel replace
 * it, so they have to be called before Start runs it. The hide step, the loading visual and a
 * freshly loaded panel can each trigger the hiding, and all of them go through HideModule.
 */
#include "core/modules/operations/HideModuleOperation.h"

#include "core/modules/framework/Module.h"
#include "core/modules/framework/ModulesController.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/UILoadingAwaiter.h"
#include "engine/debug/Log.h"

namespace varno {

std::shared_ptr<HideModuleOperation> HideModuleOperation::Factory::CreateOperation(Module& module) {
    return std::make_shared<HideModuleOperation>(m_container, module);
}

HideModuleOperation::HideModuleOperation(engine::DiContainer& container, Module& module)
    : ModuleOperation(container),
      m_hideModule(&module),
      m_hideModuleName(module.TypeName()),
      m_sequenceCommand(MakeSequence()),
      m_showModuleOperationFactory(container),
      m_uiLoadingAwaiter(container.Resolve<UILoadingAwaiter>()),
      m_uiManager(container.Resolve<UIManager>()) {
    // Listens from construction on, so a loading visual can hide the module before the sequence
    // reaches its hide step.
    m_loadingVisualSubscription = m_uiLoadingAwaiter.LoadingVisualShow.SubscribeScoped([this] { OnLoadingVisualShow(); });
    m_sequenceCommand->Add(MakeHideStep());
}

HideModuleOperation::~HideModuleOperation() = default;

std::string HideModuleOperation::ToString() const { return "HideModuleOperation(" + m_hideModuleName + ")"; }

std::shared_ptr<ActionCommand> HideModuleOperation::MakeHideStep() {
    return MakeStep([this](ActionCommand::CompletionCallback done) {
        HideModule();
        done(true);
    });
}

void HideModuleOperation::HideModule() {
    Module* module = m_hideModule.Get();
    // Makes repeated calls harmless: when the loading visual has already hidden the module, the
    // later hide step finds no module or IsShowed false and still reports success.
    if (!module || !module->IsShowed().Value()) return;
    module->Hide();
    engine::Log::Info("Module '{}': hidden", m_hideModuleName);
    m_modulesController.UnloadModule(*module);
}

void HideModuleOperation::OnLoadingVisualShow() {
    m_loadingVisualSubscription.Dispose();
    HideModule();
}

bool HideModuleOperation::AndShowModule(const std::string& showModuleName, BaseModule::ArgsPtr args) {
    if (!IsCanShow(showModuleName, args)) return false;
    // Kept in a member because the show steps hold a bare pointer to their operation. Only its
    // sequence runs here, never its Start.
    m_showOperation = m_showModuleOperationFactory.CreateOperation(showModuleName, std::move(args));
    m_sequenceCommand = MakeSequence();
    m_sequenceCommand->Add(m_showOperation->Command());
    m_sequenceCommand->Add(MakeHideStep());
    return true;
}

void HideModuleOperation::AndShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data,
                                       engine::DiContainer* container, UIManager::Action showAction,
                                       bool showInstance) {
    // The panel is requested right here, not in Start, so it may be loaded or even completed
    // before this operation begins.
    m_sequenceCommand = MakeSequence();
    m_waitPanelLoaded = false;
    std::shared_ptr<PanelCommand> command =
        m_uiManager.ShowPanel(panelGuid, std::move(data), container, std::move(showAction), showInstance);
    auto showCommand = std::dynamic_pointer_cast<ShowPanelCommand>(command);
    if (!showCommand || showCommand->PanelLoaded()) {
        // The panel command is already running: the step waits for it rather than running it again.
        m_sequenceCommand->Add(MakeStep([command](ActionCommand::CompletionCallback done) {
            if (!command || command->IsCompleted()) {
                done(true);
                return;
            }
            // The handler needs the token that Subscribe returns only after the handler is made,
            // so both share it through a pointer.
            auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
            *token = command->Completed.Subscribe([done, token](ICommand& c, bool result) {
                c.Completed.Unsubscribe(*token);
                done(result);
            });
        }));
        m_sequenceCommand->Add(MakeHideStep());
        return;
    }
    m_waitPanelLoaded = true;
    auto keepAlive = KeepAlive();
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = showCommand->PanelLoadedEvent.Subscribe([this, keepAlive, token, weak = std::weak_ptr(showCommand)] {
        // The command is held weakly: a strong pointer inside its own event would keep it alive in
        // a cycle.
        if (auto command = weak.lock()) command->PanelLoadedEvent.Unsubscribe(*token);
        HideModule();
        // Loading and Start may come in either order and the later one completes the operation:
        // here if m_started is set, otherwise Start does it on seeing m_panelLoaded.
        m_panelLoaded = true;
        if (m_started) Complete(true);
    });
}

void HideModuleOperation::Start() {
    m_started = true;
    if (m_waitPanelLoaded) {
        if (m_panelLoaded) Complete(true);
        return;
    }
    auto keepAlive = KeepAlive();
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = m_sequenceCommand->Completed.Subscribe([this, keepAlive, token](ICommand& sequence, bool result) {
        sequence.Completed.Unsubscribe(*token);
        Complete(result);
    });
    // Run only after subscribing, since a lone hide step finishes at once and its completion could
    // otherwise be missed.
    m_sequenceCommand->Execute();
}

}  // namespace varno
