/*
 * Exercises LevelLoader and the resource loader it keeps for each level identifier, from asset
 * request to shown level and back to release. An identifier leads through the addressable map to a
 * GUID and from there to a catalog entry, which is either a template or a configuration. A
 * template is instantiated under the level root; a configuration, or a load that yields nothing
 * usable, is shown on the level object already in the scene. Loads finish in later frames, so the
 * tests run the engine until a callback arrives and use the store's reference counts to check
 * ownership.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "core/modules/model/User.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/UserExtension.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/main/GameCoreConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace varno {
namespace {

using engine::LogLevel;
using State = LevelResourceLoader::State;

// The first four identifiers get catalog entries in SetUp. The last one is only listed in the map,
// which gives a level that is known by name but has no asset.
constexpr const char* kGuidA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kGuidB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
constexpr const char* kGuidForest = "cccccccccccccccccccccccccccccccc";
constexpr const char* kGuidNoInfo = "dddddddddddddddddddddddddddddddd";
constexpr const char* kGuidNotInCatalog = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee";

// Counts the loader's calls. Initialize and DeInitialize also forward to LevelInfo, because the
// tests read BaseLevelConfig, which the base class maintains.
class TestLevel : public LevelInfo {
public:
    int injected = 0;
    int initialized = 0;
    int deinitialized = 0;
    void Inject(engine::DiContainer&) override { ++injected; }
    void Initialize(std::shared_ptr<LevelConfig> config) override {
        ++initialized;
        LevelInfo::Initialize(std::move(config));
    }
    void DeInitialize() override {
        ++deinitialized;
        LevelInfo::DeInitialize();
    }
};

// Two sibling configuration types: one is what the tests ask for, the other a valid LevelConfig of
// the wrong kind.
class ForestConfig : public LevelConfig {};
class DesertConfig : public LevelConfig {};

class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ConfigAssetFactory::Global().Register<ForestConfig>("ForestConfig");
        auto& templates = engine.Get<engine::TemplateRegistry>();
        for (const char* name : {"LevelA", "LevelB", "NoInfo"}) {
            templates.Register(engine::ObjectTemplate{
                name, {}, [](const engine::ObjectTemplate& t, engine::Transform* parent) {
                    engine::GameObject* root = engine::GameObject::Create(t.name, parent);
                    // One build function serves all three templates. The object named NoInfo is
                    // left without a LevelInfo component, for the fallback test.
                    if (t.name != "NoInfo") root->AddComponent<TestLevel>();
                    return root;
                }});
        }
        // The text passes through fmt::format, so every literal JSON brace is doubled and only the
        // single pairs are replaced by GUIDs.
        auto catalog = engine::Catalog::FromJson(engine::Json::parse(fmt::format(R"({{"entries": [
            {{"guid": "{}", "address": "LevelA", "type": "ObjectTemplate"}},
            {{"guid": "{}", "address": "LevelB", "type": "ObjectTemplate"}},
            {{"guid": "{}", "address": "Forest", "type": "ConfigAsset", "factory": "ForestConfig"}},
            {{"guid": "{}", "address": "NoInfo", "type": "ObjectTemplate"}}]}})",
                                                                                  kGuidA, kGuidB, kGuidForest, kGuidNoInfo)));
        // Stops here if an entry was not accepted, since the later failures would be much harder
        // to trace back.
        ASSERT_EQ(catalog.Size(), 4u);
        store().SetCatalog(std::move(catalog), std::filesystem::temp_directory_path());

        auto map = std::make_shared<LevelsConfigAddressable>();
        // Both lists are filled in the same pass because the map matches a name to its reference
        // by position.
        for (auto [name, guid] : std::vector<std::pair<const char*, const char*>>{
                 {"a", kGuidA}, {"b", kGuidB}, {"forest", kGuidForest}, {"noinfo", kGuidNoInfo}, {"ghost", kGuidNotInCatalog}}) {
            map->LevelInfos.push_back({name, true});
            map->Levels.emplace_back(guid);
        }
        gameConfig->SetLevelsConfigAddressable(map);
        container.Bind<GameCoreConfig>().FromInstance(gameConfig);
        container.BindFactory<LevelResourceLoader, LevelResourceLoader::Factory>();
        // The bindings have to be complete before this call, and the loader is injected from the
        // container only after it.
        container.FinishInstalling();

        root = engine::GameObject::Create("LevelRoot");
        // The root and the scene level both start inactive, so an active one later shows which of
        // the two display paths the loader took.
        root->SetActive(false);
        engine::GameObject* sceneLevelObject = engine::GameObject::Create("SceneLevel");
        sceneLevel = &sceneLevelObject->AddComponent<TestLevel>();
        sceneLevelObject->SetActive(false);
        loader = &engine::GameObject::Create("Loader")->AddComponent<LevelLoader>();
        loader->Inject(container);
        loader->SetLevelRoot(&root->transform());
        loader->SetLevelObject(sceneLevel);
    }
    // The factory is global and outlives the fixture, so the type registered in SetUp is removed
    // again.
    void TearDown() override { engine::ConfigAssetFactory::Global().Unregister("ForestConfig"); }

    engine::AssetStore& store() { return engine.Get<engine::AssetStore>(); }

    // Shows `id` and runs frames until the callback came; the shown level.
    TestLevel* ShowAndWait(const std::string& id, bool reshow = false) {
        // Kept apart from `shown`, so that a callback with a null level still ends the wait. The
        // result is null if the shown level is not a TestLevel.
        bool called = false;
        LevelInfo* shown = nullptr;
        loader->Show(id, [&](LevelInfo* level) { called = true; shown = level; }, reshow);
        EXPECT_TRUE(engine.RunUntil([&] { return called; }, 20)) << id;
        return dynamic_cast<TestLevel*>(shown);
    }

    // Declared first and therefore destroyed last, so the log, the container and the config go
    // while the engine still exists. The raw pointers below refer to scene objects and own
    // nothing.
    engine::Engine engine;
    engine::LogCapture log;
    engine::DiContainer container;
    std::shared_ptr<GameCoreConfig> gameConfig = std::make_shared<GameCoreConfig>();
    engine::GameObject* root = nullptr;
    TestLevel* sceneLevel = nullptr;
    LevelLoader* loader = nullptr;
};

// The second request joins the load already running, which is why the reference count stays at 1.
// Waiting callbacks run in the order of the requests, and a request after completion is answered
// within the call.
TEST_F(LevelLoaderTest, TwoLoadsShareOneAssetLoadAndCallBackInOrder) {
    std::vector<int> calls;
    loader->Load("a", [&](LevelResourceLoader&) { calls.push_back(1); });
    loader->Load("a", [&](LevelResourceLoader&) { calls.push_back(2); });
    auto resource = loader->GetLevelResourceLoader("a");
    EXPECT_EQ(resource->GetState(), State::Loading);
    EXPECT_EQ(store().ReferenceCount(kGuidA), 1);
    EXPECT_FALSE(resource->IsLoaded().Value());

    ASSERT_TRUE(engine.RunUntil([&] { return calls.size() == 2; }, 20));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(resource->IsLoaded().Value());
    ASSERT_TRUE(resource->Asset().Template);
    EXPECT_EQ(resource->Asset().Template->name, "LevelA");

    loader->Load("a", [&](LevelResourceLoader&) { calls.push_back(3); });  // loaded: at once
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // Extra frames show that no callback is delivered a second time.
    engine.RunFrames(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(LevelLoaderTest, ShowInstantiatesTheTemplateUnderTheRootThroughTheContainer) {
    std::vector<LevelInfo*> observed;
    // Subscribing delivers the current value at once, which accounts for the leading null in the
    // expected sequence.
    auto subscription = loader->CurrentLevelReactive().Subscribe(
        [&](const engine::Ref<LevelInfo>& level) { observed.push_back(level.Get()); });
    TestLevel* level = ShowAndWait("a");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().parent(), &root->transform());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(level->injected, 1);
    EXPECT_EQ(level->initialized, 1);
    // A level made from a template is initialized without a configuration.
    EXPECT_EQ(level->BaseLevelConfig, nullptr);
    EXPECT_TRUE(loader->IsLevelShowed());
    EXPECT_TRUE(loader->IsLevel("a"));
    EXPECT_EQ(loader->GetActiveLevelResourceLoader(), loader->GetLevelResourceLoader("a"));
    EXPECT_EQ(observed, (std::vector<LevelInfo*>{nullptr, level}));
}

TEST_F(LevelLoaderTest, ShowOfTheLevelOnScreenWithoutReshowKeepsIt) {
    TestLevel* first = ShowAndWait("a");
    LevelInfo* again = nullptr;
    loader->Show("a", [&](LevelInfo* level) { again = level; }, false);
    EXPECT_EQ(again, first);  // at once, nothing created
    EXPECT_EQ(first->initialized, 1);
    EXPECT_EQ(root->transform().childCount(), 1u);
}

// The reshow completes within the call because the asset is still loaded; only the instance is
// replaced. The old instance is deinitialized at once but destroyed at a later frame, so its
// counter must be read before RunFrames.
TEST_F(LevelLoaderTest, ReshowMakesANewInstanceFromTheSameLoadedAsset) {
    engine::Ref<TestLevel> first = ShowAndWait("a");
    LevelInfo* second = nullptr;
    loader->Show("a", [&](LevelInfo* level) { second = level; }, true);
    ASSERT_NE(second, nullptr);  // at once: the asset is not loaded again
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(first->deinitialized, 1);
    EXPECT_EQ(store().ReferenceCount(kGuidA), 1);
    engine.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(loader->CurrentLevel(), second);
}

TEST_F(LevelLoaderTest, ShowOfAnotherLevelReleasesThePreviousBeforeCreatingTheNew) {
    engine::Ref<TestLevel> first = ShowAndWait("a");
    // Set inside the show callback, the earliest point at which the new level can be seen. By then
    // the old loader, its asset and its instance must already have been let go, so the two levels
    // do not hold their assets together.
    bool previousGoneFirst = false;
    loader->Load("b", [&](LevelResourceLoader&) {});
    loader->Show("b", [&](LevelInfo*) {
        previousGoneFirst = !loader->Loaders().contains("a") && !store().IsLoaded(kGuidA) && first->deinitialized == 1;
    });
    ASSERT_TRUE(engine.RunUntil([&] { return loader->IsLevel("b"); }, 20));
    EXPECT_TRUE(previousGoneFirst);
    engine.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(loader->IsLevelShowed());
}

TEST_F(LevelLoaderTest, ConfigurationLevelIsShownOnTheSceneLevelObject) {
    TestLevel* level = ShowAndWait("forest");
    EXPECT_EQ(level, sceneLevel);
    EXPECT_TRUE(sceneLevel->gameObject().activeSelf());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_NE(std::dynamic_pointer_cast<ForestConfig>(sceneLevel->BaseLevelConfig), nullptr);

    // Hiding is not unloading: the scene level is switched off but not deinitialized, and the
    // loader keeps both its identifier and the level. A second hide finds nothing shown and
    // returns false.
    EXPECT_TRUE(loader->TryHideCurrentLevel());
    EXPECT_FALSE(sceneLevel->gameObject().activeSelf());
    EXPECT_EQ(sceneLevel->deinitialized, 0);
    EXPECT_EQ(loader->CurrentLevelId(), "forest");
    EXPECT_EQ(loader->CurrentLevel(), sceneLevel);
    EXPECT_FALSE(loader->TryHideCurrentLevel());
}

TEST_F(LevelLoaderTest, HideWithNothingShownChangesNothing) {
    EXPECT_FALSE(loader->TryHideCurrentLevel());
    EXPECT_FALSE(loader->IsLevelShowed());
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
}

// A name missing from the map never gets as far as an asset request. The loader logs an error,
// stays in Loading and does not call back, unlike a mapped name whose asset is missing.
TEST_F(LevelLoaderTest, IdentifierUnknownToTheMapStaysLoading) {
    bool called = false;
    loader->Load("nowhere", [&](LevelResourceLoader&) { called = true; });
    engine.RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(loader->GetLevelResourceLoader("nowhere")->GetState(), State::Loading);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't load level 'nowhere'"));
}

// The map knows "ghost" but the catalog does not. The load still counts as loaded with an empty
// asset, so the callback comes and the scene level is shown without a configuration.
TEST_F(LevelLoaderTest, LoadWithoutAnAssetStillCompletesAndShowsTheSceneLevel) {
    TestLevel* level = ShowAndWait("ghost");
    EXPECT_EQ(level, sceneLevel);
    EXPECT_EQ(sceneLevel->BaseLevelConfig, nullptr);
    EXPECT_TRUE(loader->GetLevelResourceLoader("ghost")->IsLoaded().Value());
    EXPECT_FALSE(loader->GetLevelResourceLoader("ghost")->Asset());
}

// The template loads normally, but its object has no LevelInfo to hand out. The loader logs that,
// shows the scene level and leaves the root inactive.
TEST_F(LevelLoaderTest, TemplateWithoutLevelInfoFallsBackToTheSceneLevel) {
    EXPECT_EQ(ShowAndWait("noinfo"), sceneLevel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no LevelInfo"));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(LevelLoaderTest, UnloadDuringALoadReleasesAtOnceAndDropsTheWaitingCallbacks) {
    bool loaded = false;
    loader->Load("a", [&](LevelResourceLoader&) { loaded = true; });
    // Optional, so that a callback which never ran cannot be mistaken for one that reported
    // State::None.
    std::optional<State> reported;
    loader->TryUnload("a", [&](LevelResourceLoader* l) { reported = l->GetState(); });
    EXPECT_EQ(reported, State::None);
    EXPECT_TRUE(loader->Loaders().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level 'a' was unloaded while loading: 1 waiting callbacks dropped"));
    // Gives the abandoned load time to finish; its callback must stay silent and the store must
    // hold no reference.
    engine.RunFrames(5);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(store().ReferenceCount(kGuidA), 0);

    // A later request starts afresh with a new loader.
    loader->Load("a", [&](LevelResourceLoader&) { loaded = true; });
    EXPECT_TRUE(engine.RunUntil([&] { return loaded; }, 20));
}

// Both callbacks wait on the same load. The first unloads the loader while the list is being
// worked through, and the second must still be called, now seeing State::None. This differs from
// unloading before completion, which drops the waiting callbacks.
TEST_F(LevelLoaderTest, LoadCallbackMayUnloadItsOwnLoader) {
    int calls = 0;
    loader->Load("a", [&](LevelResourceLoader&) {
        ++calls;
        loader->TryUnload("a");
    });
    loader->Load("a", [&](LevelResourceLoader& l) {
        ++calls;
        EXPECT_EQ(l.GetState(), State::None);
    });
    ASSERT_TRUE(engine.RunUntil([&] { return calls == 2; }, 20));
    EXPECT_TRUE(loader->Loaders().empty());
    EXPECT_EQ(store().ReferenceCount(kGuidA), 0);
}

TEST_F(LevelLoaderTest, UnloadOfTheCurrentLevelHidesItAndForgetsTheIdentifier) {
    engine::Ref<TestLevel> level = ShowAndWait("a");
    bool reported = false;
    loader->TryUnload("a", [&](LevelResourceLoader* l) { reported = l != nullptr; });
    EXPECT_TRUE(reported);
    EXPECT_EQ(level->deinitialized, 1);
    EXPECT_TRUE(loader->CurrentLevelId().empty());
    EXPECT_FALSE(loader->IsLevelShowed());
    EXPECT_EQ(loader->GetActiveLevelResourceLoader(), nullptr);
    // The loader for "a" is already gone, so the callback receives null. `reported` was true
    // before, so false also proves that the callback ran.
    loader->TryUnload("a", [&](LevelResourceLoader* l) { reported = l != nullptr; });
    EXPECT_FALSE(reported);
}

TEST_F(LevelLoaderTest, LoadAskedWhileUnloadingWaitsAndThenLoads) {
    auto resource = loader->GetLevelResourceLoader("a");
    bool loaded = false;
    auto subscription = resource->CurState().Subscribe([&](const State& state) {
        // Asks for a load from inside the state change, while the unload is still under way. Such
        // a request is kept and started later.
        if (state == State::Unloading) resource->Load([&](LevelResourceLoader&) { loaded = true; });
    });
    resource->Unload({});
    // The unload has run to its end and the kept request has not begun, so the state is None here
    // and the load needs further frames.
    EXPECT_EQ(resource->GetState(), State::None);
    EXPECT_TRUE(engine.RunUntil([&] { return loaded; }, 200));
}

// One level is shown and the other only loaded. Both references must go with the loader, which is
// destroyed through its game object and needs a frame to disappear.
TEST_F(LevelLoaderTest, DestroyingTheLoaderReleasesItsLevelResources) {
    ShowAndWait("a");
    loader->Load("b");
    engine.RunFrames(3);
    ASSERT_TRUE(store().IsLoaded(kGuidB));
    engine::Destroy(&loader->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(store().ReferenceCount(kGuidA), 0);
    EXPECT_EQ(store().ReferenceCount(kGuidB), 0);
}

TEST(GameCoreConfigLevelsTest, TargetLevelIdReadsTheGameCoreLevelOrder) {
    engine::Engine engine;
    User user;
    GameCoreConfig gameConfig;
    auto levels = std::make_shared<LevelsConfig>();
    levels->Levels = {{"a", true, {"a_1", "a_2"}}, {"b", true, {"b_1"}}};
    gameConfig.SetLevelsConfig(levels);
    // Two levels and index 3 give (3 - 2) % 2 = 1, so level "b" and its sublevel "b_1" are
    // expected.
    user.Data().CurrentLevelIndex.SetValue(3);
    EXPECT_EQ(UserExtension::GetTargetLevelId(user, gameConfig), "b_1");
}

TEST(LevelInfoOfTest, TypedConfigurationOfAnotherKindIsLogged) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& level = engine::GameObject::Create("Level")->AddComponent<LevelInfoOf<ForestConfig>>();
    auto forest = std::make_shared<ForestConfig>();
    level.Initialize(forest);
    EXPECT_EQ(level.LevelConfig(), forest);
    level.DeInitialize();
    EXPECT_EQ(level.LevelConfig(), nullptr);
    EXPECT_EQ(level.BaseLevelConfig, nullptr);

    // The configuration is kept in BaseLevelConfig, but the typed accessor gives null because the
    // kinds differ. The single error comes from this call; the matching configuration and the
    // DeInitialize before it log nothing.
    level.Initialize(std::make_shared<DesertConfig>());
    EXPECT_EQ(level.LevelConfig(), nullptr);
    EXPECT_NE(level.BaseLevelConfig, nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace varno
