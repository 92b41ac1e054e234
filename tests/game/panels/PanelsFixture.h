/*
 * Builds a complete world for panel tests and tears it down again. SetUp registers the panel
 * identifiers, fills the container, loads the user and only then creates the panel manager, which
 * receives the finished container and the signal bus. Tests ask the manager for panels by
 * identifier and run frames until the result shows, using the helpers for the menu, the game panel
 * and the curtain. TearDown drains the running commands before it withdraws the identifiers.
 */
#pragma once
// The real panel manager with the game's panels from their templates and content files, the
// real curtain, a bare coins counter, a profile over an in-memory store, and a recording
// state-complete request.
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelsTable.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "game/panels/GamePanels.h"
#include "game/transact/TransactCurtain.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/module/GameCorePanels.h"
#include "gamecore/states/StateRequests.h"
#include "tests/game/support/GamePanelsForTests.h"
#include "tests/support/modules/ModulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zaffle_panels_test {

using namespace varno;
using zaffle::CustomMenuPanel;
using zaffle::GamePanel;
using zaffle::TransactPanel;

// Counts calls, so that a test can tell one accepted press from two.
class CountingStateComplete final : public IStateComplete {
public:
    void OnStateComplete() override { ++completed; }
    int completed = 0;
};

using zaffle::test::kCoinsGuid;
// The same key must be used to register and to unregister the panel identifiers.
inline constexpr const char* kProvider = "Tests.ZafflePanels";

class PanelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UIPanelsGuidProvider::Register(kProvider,
                                       zaffle::test::RegisterGamePanels(engine.Get<engine::TemplateRegistry>()));

        engine::SignalBusInstaller::Install(container);
        UIInstaller::Install(container);
        // The container gets the same object the fixture holds, so a test can read the count
        // directly.
        container.Bind<IStateComplete>().FromInstance(stateComplete);
        container.Bind<GameCoreConfig>().FromInstance(config);
        modules.Install(container);
        container.Bind<IStorage>().FromInstance(storage);
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
        user = &BindData<User>(container);
        InstallExtras(container);
        // Every binding, including those from InstallExtras, has to be made before this call;
        // loading and resolving come after it.
        container.FinishInstalling();
        user->Load();
        bus = &container.Resolve<engine::SignalBus>();
        ui = &engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->Setup(&container, bus, nullptr);
    }
    void TearDown() override {
        // Let running panel commands finish before the manager goes.
        engine.RunUntil([&] { return ui->CommandsInProgress().empty(); }, 600);
        // The registration is made through a static call and not through a member, so it would
        // outlast this fixture if it weren't removed.
        UIPanelsGuidProvider::Unregister(kProvider);
    }

    // Bindings a suite adds to the container before it finishes installing.
    virtual void InstallExtras(engine::DiContainer&) {}

    // Returns whether the condition was met within the frame limit, so wrap it in ASSERT_TRUE
    // where later lines depend on it.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) { return engine.RunUntil(done, frames); }
    std::string MenuGuid() const { return GameCorePanels::kMenuPanelGuid; }
    std::string GameGuid() const { return std::string(zaffle::GamePanels::kGamePanelGuid); }
    // Null while there is no such panel, which is how tests detect that a hidden one is gone.
    CustomMenuPanel* Menu() const { return ui->TryGetPanel<CustomMenuPanel>(MenuGuid()); }
    GamePanel* Game() const { return ui->TryGetPanel<GamePanel>(GameGuid()); }
    TransactPanel* Curtain() const { return ui->TryGetPanel<TransactPanel>(); }
    bool CoinsShown() const { return ui->IsShow(kCoinsGuid); }

    // The curtain over the screen: shown closing and its clip played to the end.
    void CloseCurtain() {
        zaffle::SetTransactPanelOpen(*ui, false);
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // without a curtain.
        ASSERT_TRUE(RunUntil([&] { return Curtain() && Curtain()->IsShow(); }));
    }
    void ShowMenu(bool levelCompleted = false) {
        // The flag travels to the panel inside its data object; the default opens the menu as if
        // no level had just been completed.
        ui->ShowPanel(MenuGuid(), std::make_shared<MenuPanelData>(levelCompleted));
        ASSERT_TRUE(RunUntil([&] { return ui->IsShow(MenuGuid()); }));
    }

    varno::testing::ModulesWorld modules;
    engine::PreferenceStore store;  // in memory
    // Built from the store, which must therefore be declared above it: members are constructed in
    // order of declaration.
    Storage storage{store};
    engine::DiContainer container;
    std::shared_ptr<CountingStateComplete> stateComplete = std::make_shared<CountingStateComplete>();
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    // Declared after the container and the storage, so it is destroyed before them and whatever it
    // still holds goes while they exist.
    engine::Engine engine;
    engine::LogCapture log;
    // Borrowed pointers, filled in by SetUp and null until then.
    engine::SignalBus* bus = nullptr;
    UIManager* ui = nullptr;
    User* user = nullptr;
};

}  // namespace zaffle_panels_test
