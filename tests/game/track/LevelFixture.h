/*
 * Gives each track test a filled service container, a headless engine and a record of what the
 * level reported. SetUp binds the services, resolves the proxy and the signal bus and listens to
 * both, so a level's outcome ends up in completes, fails and trackFinished. A test then adds
 * platforms to the catalogue, hands their GUIDs through Platforms to MakeLevel, initialises the
 * level and runs frames with AwaitRoad. EnterSubLevelStart comes last and raises the event that
 * lets a level begin its run.
 */
#pragma once
// The level's world for the track tests: the services the game core's container gives a
// sublevel, catalogue entries for test platforms, and sublevels made from the template.
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanels.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/finish/FinishPersonController.h"
#include "game/fillings/PositiveFilling.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/stick/ShopItems.h"
#include "game/track/ContentValidation.h"
#include "game/track/GameConfig.h"
#include "game/track/GameInstaller.h"
#include "game/track/LevelPlatforms.h"
#include "game/track/PlatformTemplate.h"
#include "game/track/SublevelTemplate.h"
#include "game/track/ZaffleLevelInfo.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>

namespace zaffle::test {

using engine::Json;

// The level's services as the game core's container gives them.
class LevelTest : public ::testing::Test {
protected:
    // The services outlive the engine's objects, as the game core's container outlives its level.
    engine::DiContainer container;
    // Declared after the container because members are destroyed in reverse order: the engine and
    // its objects go first. Its constructor has registered the gameplay templates by the time
    // SetUp runs.
    GameplayTestWorld world;
    std::shared_ptr<varno::User> user = std::make_shared<varno::User>();
    std::shared_ptr<varno::GameDataModel> gameData = std::make_shared<varno::GameDataModel>();
    // Borrowed pointers, null until SetUp fills them. The proxy and the bus come from the
    // container, the panel manager is a component of a scene object.
    varno::StateManagerProxy* proxy = nullptr;
    engine::SignalBus* bus = nullptr;
    varno::UIManager* ui = nullptr;
    int completes = 0, fails = 0;
    // One entry for each time the signal fires, so comparing with a one-element list also proves
    // it fired once.
    std::vector<bool> trackFinished;

    void SetUp() override {
        container.Bind<varno::User>().FromInstance(user);
        container.Bind<varno::GameDataModel>().FromInstance(gameData);
        container.BindInterfacesAndSelfTo<varno::StateManagerProxy>().AsSingle();
        engine::SignalBusInstaller::Install(container);
        GameInstaller::InstallGameBindings(container, false);
        // Resolved only after the bindings above are in place.
        proxy = &container.Resolve<varno::StateManagerProxy>();
        bus = &container.Resolve<engine::SignalBus>();
        // The tests fire this signal themselves to collect a level's result, so it is declared
        // before any level is made.
        bus->DeclareSignal<varno::SessionArgsSignal>().OptionalSubscriber();
        proxy->OnLevelCompleteEvent.Subscribe([this] { ++completes; });
        proxy->OnLevelFailEvent.Subscribe([this] { ++fails; });
        bus->SubscribeId<bool>(kLevelTrackFinishedSignal, [this](const bool& won) { trackFinished.push_back(won); });
        AddPanelManagerWithCurtain();
    }
    // The panel table is static and outlives the test. Without this reset the curtain's row would
    // still be there for the next test in the same process.
    void TearDown() override {
        varno::UIPanels::Panels = varno::DefaultUIPanels();
        varno::UIPanels::Register();
    }

    // A shown level opens the curtain over it: the panel manager with the curtain panel.
    void AddPanelManagerWithCurtain() {
        // The row goes in before Register, which would otherwise run on a table without the
        // curtain.
        varno::UIPanels::Panels[TransactPanel::kFullName] = std::string(TransactPanelTemplate::kGuid);
        varno::UIPanels::Register();
        TransactPanelTemplate::Register(world.templates);
        // A failed ASSERT leaves this helper with ui still null; GoogleTest then skips the test
        // body, because the failure came during SetUp.
        ASSERT_NE(engine::AssetStore::Current().GetCatalog().FindByGuid(TransactPanelTemplate::kGuid), nullptr)
            << "the content's catalogue lists the curtain";
        ui = &engine::GameObject::Create("UIManager")->AddComponent<varno::UIManager>();
        ui->Setup(&container, bus, nullptr);
        container.Bind<varno::UIManager>().FromInstance(*ui);
    }

    // A catalogue entry of the platform template with these values; returns its GUID.
    std::string AddPlatform(const std::string& address, const Json& values) {
        // The catalogue is copied, extended and set back whole. The GUID is the address's hash
        // padded to 32 hex digits, so one address gives one GUID and each platform of a test needs
        // its own address.
        auto& store = engine::AssetStore::Current();
        engine::Catalog catalog = store.GetCatalog();
        engine::CatalogEntry entry;
        entry.guid = fmt::format("{:032x}", std::hash<std::string>{}(address));
        entry.address = address;
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = std::string(kPlatformTemplate);
        entry.values = values;
        EXPECT_TRUE(catalog.Add(entry));
        store.SetCatalog(std::move(catalog), store.ContentRoot());
        return entry.guid;
    }
    std::string AddPlatformOfLength(const std::string& address, float length) {
        return AddPlatform(address, Json{{"m_segments", Json::array({Json{{"length", length}}})}});
    }

    // A sublevel from the template with `values` (persons of the content when not given).
    ZaffleLevelInfo& MakeLevel(Json values) {
        // A copy, so the registered template keeps its own values. The given values replace the
        // copy's values entirely; they are not merged.
        engine::ObjectTemplate t = world.templates.Get(kSublevelTemplate);
        if (!values.contains("m_personAssetReferences")) {
            std::ifstream in(std::string(ZAFFLE_CONTENT_SOURCE_DIR) + "/levels/sublevels/tutorial_1.json");
            values["m_personAssetReferences"] = Json::parse(in)["m_personAssetReferences"];
        }
        t.values = std::move(values);
        engine::GameObject* root = engine::InstantiateTemplate(container, t);
        return *root->GetComponent<ZaffleLevelInfo>();
    }
    // The slots overwrite any m_numberPlatforms in values. The platform lists are set on the
    // finished object, so they are in place only once this returns, before the test calls
    // Initialize.
    ZaffleLevelInfo& MakeLevel(const std::vector<std::string>& slots, std::shared_ptr<LevelPlatforms> platforms,
                               Json values = Json::object()) {
        values["m_numberPlatforms"] = slots;
        ZaffleLevelInfo& level = MakeLevel(std::move(values));
        level.m_levelPlatforms = std::move(platforms);
        return level;
    }
    // Waits for the stick as well, since it spawns after the road.
    void AwaitRoad(ZaffleLevelInfo& level) {
        world.engine.RunUntil([&] { return level.IsRoadBuilt() && level.Stick(); }, 30);
    }
    void EnterSubLevelStart() {
        varno::SubLevelStartState state;
        proxy->StateEnterSubscribers.CallEvent(state);
    }
};

// Takes catalogue GUIDs, as AddPlatform returns them; a kind left out gets an empty list.
inline std::shared_ptr<LevelPlatforms> Platforms(std::vector<std::string> positive, std::vector<std::string> negative = {},
                                          std::vector<std::string> empty = {}) {
    auto platforms = std::make_shared<LevelPlatforms>();
    for (auto& g : positive) platforms->m_positivePlatforms.emplace_back(g);
    for (auto& g : negative) platforms->m_negativePlatforms.emplace_back(g);
    for (auto& g : empty) platforms->m_emptyPlatforms.emplace_back(g);
    return platforms;
}

}  // namespace zaffle::test
