#include "gamecore/module/GameCoreTypes.h"

#include "core/ui/UIPanels.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "gamecore/levels/LevelsAssetTypes.h"
#include "gamecore/loading/LevelInfo.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/module/GameCoreModuleInstaller.h"
#include "gamecore/module/GameCorePanels.h"
#include "gamecore/states/GameStates.h"

namespace varno {

namespace {

// A level with nothing on it but its root: what the game core plays until the game's own
// level content is registered under the same name.
engine::ObjectTemplate PlainLevelTemplate() {
    engine::ObjectTemplate t;
    t.name = kGameCoreLevelTemplate;
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        root->AddComponent<LevelInfo>();
        return root;
    };
    return t;
}

}  // namespace

void RegisterGameCoreTypes(engine::TemplateRegistry& templates) {
    RegisterLevelsAssetTypes();
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<GameCoreConfig>(GameCoreConfig::AssetTypeName);
    factory.Register<GameCoreModuleInstaller>(GameCoreModuleInstaller::AssetTypeName);
    RegisterGameStates();
    GameCorePanels::Register(templates);
    if (!templates.Find(kGameCoreLevelTemplate)) templates.Register(PlainLevelTemplate());
    for (const auto& [fullName, guid] : GameCorePanels::Rows()) UIPanels::Panels.emplace(fullName, guid);
    UIPanels::Register();
}

}  // namespace varno
