/*
 * Sets up the game's own state graph, panels and signals on top of the shared states world, for
 * tests that drive it frame by frame. The base class supplies the engine, container, bus and ui;
 * the overrides here fill in the graph's name, its state types and its panel rows. The short
 * helpers read back the volume and the panels the ui currently has.
 */
#pragma once
// The game's state graph over the shared fakes, with the real panel manager and the game's
// panels as its tests show them (GamePanelsForTests.h). The fake ads say whether an interstitial starts and
// the test ends it.
#include "core/ui/UIInstaller.h"
#include "tests/support/modules/ModulesWorld.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "game/panels/GamePanels.h"
#include "engine/audio/MasterVolume.h"
#include "game/states/ZaffleGameStates.h"
#include "game/transact/TransactPanel.h"
#include "tests/game/support/GamePanelsForTests.h"
#include "tests/support/states/GameStatesWorld.h"

#include <string>

namespace zaffle_states_test {

using namespace varno;
using varno::testing::FakeAds;
using zaffle::CustomMenuPanel;
using zaffle::GamePanel;
using zaffle::TransactPanel;

class ZaffleStatesFixture : public varno::testing::GameStatesWorld {
protected:
    void SetUp() override {
        // The base prepares the container the two installers below add to, so it must run first.
        GameStatesWorld::SetUp();
        UIInstaller::Install(container);
        modules.Install(container);
    }

    std::string StateGraph() const override { return std::string(zaffle::kZaffleGameStatesAsset); }
    void RegisterStateTypes() override { zaffle::RegisterZaffleStateTypes(engine::StateBehaviourRegistry::Global()); }
    void RegisterPanels() override {
        RegisterPanelRows("Tests.ZaffleStates", zaffle::test::RegisterGamePanels(engine.Get<engine::TemplateRegistry>()));
    }
    void OnInstalled() override {
        // Read once, at installation: a test that wants the signal undeclared must clear the flag
        // before then.
        if (declareTrackFinished) bus->DeclareSignalWithId<bool>(zaffle::kLevelTrackFinishedSignal).OptionalSubscriber();
        ui->Setup(&container, bus, nullptr);
    }

    float Volume() { return engine.Get<varno::engine::MasterVolume>().Volume(); }
    // Null while the ui has no such panel, which is how the tests see that one is absent. A panel
    // still playing its hide is returned, so use Shown to ask whether it is really up.
    TransactPanel* Curtain() const { return ui->TryGetPanel<TransactPanel>(); }
    CustomMenuPanel* Menu() const { return ui->TryGetPanel<CustomMenuPanel>(); }
    GamePanel* Game() const { return ui->TryGetPanel<GamePanel>(); }
    bool Shown(const std::string& guid) const { return ui->IsShow(guid); }
    std::string GameGuid() const { return std::string(zaffle::GamePanels::kGamePanelGuid); }

    bool declareTrackFinished = true;
    varno::testing::ModulesWorld modules;
};

}  // namespace zaffle_states_test
