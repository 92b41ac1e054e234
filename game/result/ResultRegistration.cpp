#include "game/result/ResultRegistration.h"

#include "core/ui/UIPanels.h"
#include "engine/assets/Resources.h"
#include "game/result/CustomLosePanel.h"
#include "game/result/ResultPanelTemplates.h"
#include "gamecore/result/LevelMultipliersConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenInstaller.h"

#include <string>

namespace zaffle {

void RegisterResultScreen(varno::engine::TemplateRegistry& registry) {
    ResultPanelTemplates::Register(registry);
    varno::RegisterResultScreenAssetTypes();
    // Loaded now, before the remote configuration is mapped at start-up, so the tuned table is
    // the one the game-core installer binds later (the resource stays cached).
    varno::engine::Resources::Load<varno::LevelMultipliersConfig>(varno::LevelMultipliersConfig::ResourceName);
    const std::string lose(ResultPanelTemplates::kLosePanelGuid);
    varno::UIPanels::Panels[varno::kResultPanelFullName] = std::string(ResultPanelTemplates::kResultPanelGuid);
    varno::UIPanels::Panels[varno::kLosePanelFullName] = lose;
    varno::UIPanels::Panels[CustomLosePanel::kFullName] = lose;
    varno::UIPanels::Panels[varno::kRestartPanelFullName] = std::string(ResultPanelTemplates::kRestartPanelGuid);
    varno::UIPanels::Register();
    varno::AddResultScreenInstallerExtension();
}

}  // namespace zaffle
