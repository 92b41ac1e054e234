/*
 * Routes a curtain request by the panel's condition: a visible panel gets new data, one still
 * being shown gets the request after its show command completes, and otherwise the panel is shown.
 * The continuation is scheduled separately, on the engine's tweens.
 */
#include "game/transact/TransactCurtain.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/transact/TransactPanel.h"

namespace zaffle {

namespace {

// Finds the transact panel's unfinished show command, or null; hide commands and other panels are
// passed over.
std::shared_ptr<varno::PanelCommand> RunningShow(varno::UIManager& uiManager) {
    const std::string guid = uiManager.GuidOf<TransactPanel>();
    for (const auto& command : uiManager.CommandsInProgress())
        if (command->PanelId() == guid && command->CommandKind() == varno::PanelCommand::Kind::Show &&
            !command->IsCompleted())
            return command;
    return nullptr;
}

}  // namespace

void SetTransactPanelOpen(varno::UIManager& uiManager, bool isOpen, std::function<void()> onComplete) {
    auto data = std::make_shared<TransactPanel::TransactData>(isOpen);
    if (uiManager.IsShow<TransactPanel>()) {
        const std::string guid = uiManager.GuidOf<TransactPanel>();
        if (auto* panel = uiManager.TryGetPanel<TransactPanel>(guid)) {
            panel->UpdatePanel(std::move(data));
        } else {
            varno::engine::Log::Error("The panel shown as '{0}' is not a {1}", guid, TransactPanel::kFullName);
        }
    } else if (auto running = RunningShow(uiManager)) {
        // The curtain is still coming up with an earlier request's data: this request applies
        // once it is there, so the latest request always wins.
        varno::engine::Ref<varno::UIManager> manager(&uiManager);
        // The handler needs its own token to unsubscribe, but Subscribe returns it only after the
        // handler is built, so both share it through this pointer.
        auto token = std::make_shared<varno::engine::EventToken>(varno::engine::kNoEventToken);
        *token = running->Completed.Subscribe([manager, isOpen, token](varno::ICommand& command, bool) {
            command.Completed.Unsubscribe(*token);
            // Passes no continuation, because the outer call schedules onComplete itself below;
            // passing it here would run it twice.
            if (auto* ui = manager.Get()) SetTransactPanelOpen(*ui, isOpen, {});
        });
    } else {
        uiManager.ShowPanel<TransactPanel>(std::move(data), nullptr, {}, true);
    }
    if (onComplete) {
        auto& tweens = uiManager.gameObject().manager().engine().Get<varno::engine::Tweens>();
        tweens.DelayedCall(kTransactContinuationDelay, std::move(onComplete));
    }
}

}  // namespace zaffle
