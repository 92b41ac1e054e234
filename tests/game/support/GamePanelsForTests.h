#pragma once
// The game's panels as the game's tests show them: the real menu, in-level panel and curtain
// from their templates and content files, and a bare coins counter whose only part here is
// its row of the panel table.
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelsTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/GamePanels.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/module/GameCorePanels.h"

#include <string>

namespace zaffle::test {

struct BareCoinsPanel : varno::UIPanel {};

inline constexpr const char* kCoinsFullName = "Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel";
inline constexpr const char* kCoinsGuid = "69cb4a28e91d40c89c1cf6160553718c";  // content/catalog.d/coins.json

// Registers the templates and answers the panel-table rows (the framework's menu under the
// game's menu identifier, the curtain, the coins counter).
inline varno::PanelGuidTable RegisterGamePanels(varno::engine::TemplateRegistry& templates) {
    namespace engine = varno::engine;
    GamePanels::RegisterTemplates(templates);
    TransactPanelTemplate::Register(templates);
    engine::ObjectTemplate coins;
    coins.name = "CoinsPanel";
    coins.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
        root->AddComponent<BareCoinsPanel>();
        return root;
    };
    templates.Register(std::move(coins));
    varno::PanelGuidTable rows = GamePanels::Rows();
    rows[varno::kMenuPanelFullName] = varno::GameCorePanels::kMenuPanelGuid;
    rows[TransactPanel::kFullName] = std::string(TransactPanelTemplate::kGuid);
    rows[kCoinsFullName] = kCoinsGuid;
    return rows;
}

}  // namespace zaffle::test
