#pragma once
// The game's state graph over the shared fakes, with the real panel manager and the game's
// real panels: the curtain, the game's menu and the in-level panel from their templates and
// content files, a bare coins counter. The fake ads say whether an interstitial starts and
// the test ends it.
#include "core/ui/UIInstaller.h"
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanels.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "game/panels/GamePanels.h"
#include "game/states/MasterVolume.h"
#include "game/states/ZaffleGameStates.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/module/GameCorePanels.h"
#include "tests/support/states/GameStatesWorld.h"

#include <string>

namespace zaffle_states_test {

using namespace varno;
using varno::testing::FakeAds;
using zaffle::CustomMenuPanel;
using zaffle::GamePanel;
using zaffle::TransactPanel;

// The coins counter as the menu sees it: only its row of the panel table matters here.
struct BareCoinsPanel : UIPanel {};

inline constexpr const char* kCoinsFullName = "Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel";
inline constexpr const char* kCoinsGuid = "69cb4a28e91d40c89c1cf6160553718c";  // content/catalog.d/coins.json

class ZaffleStatesFixture : public varno::testing::GameStatesWorld {
protected:
    void SetUp() override {
        GameStatesWorld::SetUp();
        UIInstaller::Install(container);
    }

    std::string StateGraph() const override { return std::string(zaffle::kZaffleGameStatesAsset); }
    void RegisterStateTypes() override { zaffle::RegisterZaffleStateTypes(engine::StateBehaviourRegistry::Global()); }
    void RegisterPanels() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        zaffle::GamePanels::RegisterTemplates(templates);
        zaffle::TransactPanelTemplate::Register(templates);
        engine::ObjectTemplate coins;
        coins.name = "CoinsPanel";
        coins.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
            auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
            root->AddComponent<BareCoinsPanel>();
            return root;
        };
        templates.Register(std::move(coins));
        PanelGuidTable rows = zaffle::GamePanels::Rows();
        rows[kMenuPanelFullName] = GameCorePanels::kMenuPanelGuid;
        rows[TransactPanel::kFullName] = std::string(zaffle::TransactPanelTemplate::kGuid);
        rows[kCoinsFullName] = kCoinsGuid;
        RegisterPanelRows("Tests.ZaffleStates", rows);
    }
    void OnInstalled() override {
        if (declareTrackFinished) bus->DeclareSignalWithId<bool>(zaffle::kLevelTrackFinishedSignal).OptionalSubscriber();
        ui->Setup(&container, bus, nullptr);
    }

    float Volume() { return engine.Get<zaffle::MasterVolume>().Volume(); }
    TransactPanel* Curtain() const { return ui->TryGetPanel<TransactPanel>(); }
    CustomMenuPanel* Menu() const { return ui->TryGetPanel<CustomMenuPanel>(); }
    GamePanel* Game() const { return ui->TryGetPanel<GamePanel>(); }
    bool Shown(const std::string& guid) const { return ui->IsShow(guid); }
    std::string GameGuid() const { return std::string(zaffle::GamePanels::kGamePanelGuid); }

    bool declareTrackFinished = true;
};

}  // namespace zaffle_states_test
