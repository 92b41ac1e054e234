#include "game/transact/TransactCurtain.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/transact/TransactPanel.h"

namespace zaffle {

void SetTransactPanelOpen(varno::UIManager& uiManager, bool isOpen, std::function<void()> onComplete) {
    auto data = std::make_shared<TransactPanel::TransactData>(isOpen);
    if (uiManager.IsShow<TransactPanel>()) {
        const std::string guid = uiManager.GuidOf<TransactPanel>();
        if (auto* panel = uiManager.TryGetPanel<TransactPanel>(guid)) {
            panel->UpdatePanel(std::move(data));
        } else {
            varno::engine::Log::Error("The panel shown as '{0}' is not a {1}", guid, TransactPanel::kFullName);
        }
    } else {
        uiManager.ShowPanel<TransactPanel>(std::move(data), nullptr, {}, true);
    }
    if (onComplete) {
        auto& tweens = uiManager.gameObject().manager().engine().Get<varno::engine::Tweens>();
        tweens.DelayedCall(kTransactContinuationDelay, std::move(onComplete));
    }
}

}  // namespace zaffle
