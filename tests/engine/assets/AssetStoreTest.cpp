/*
 * Checks the asset store from the outside: loading, reference counting, instances, chained
 * operations and the reading of catalogues. Calls return a handle at once and finish during a
 * later engine tick, so the tests look at the state before and after Tick. Each successful request
 * for an asset takes a reference, GUID and address count towards the same one, and the last
 * release unloads it. Failures arrive through the handle's status and message and are also logged.
 * Most tests use the catalogue and content folder set up by the fixture; a few supply their own.
 */
#include "AssetTestSupport.h"

#include "engine/di/DiContainer.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ObjectLifetime.h"

namespace assets_test {
namespace {

using AssetStoreTest = AssetFixture;

TEST_F(AssetStoreTest, LoadFinishesOnALaterFrameAndRaisesCompletedOnce) {
    auto load = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    int completed = 0;
    // Subscribed before the tick that finishes the load. The callback receives an equal handle
    // that already shows the final status.
    load.Completed().Subscribe([&](AsyncOperationHandle<TextAsset> done) {
        ++completed;
        EXPECT_EQ(done, load);
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    EXPECT_TRUE(load.IsValid());
    EXPECT_FALSE(load.IsDone());
    // While loading, the status is None and the result null, so a null result alone does not mean
    // failure; IsDone tells the two apart.
    EXPECT_EQ(load.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(load.Result(), nullptr);

    engine.Tick();
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(completed, 1);
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->name, "Levels/Level01");
    EXPECT_EQ(load.Result()->ParseJson()["length"], 120);
    EXPECT_TRUE(store().IsLoaded(kLevelGuid));

    // More frames, to show that Completed is not raised again.
    engine.RunFrames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(AssetStoreTest, LoadStartedInsideAFrameWaitsForTheNextOne) {
    AsyncOperationHandle<TextAsset> load;
    auto hook = engine.Loop().AddScopedHook(FramePhase::Update, "test", [&] {
        // The hook runs in every Update phase; the check starts only one load over the two ticks.
        if (!load.IsValid()) load = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    });
    engine.Tick();
    ASSERT_TRUE(load.IsValid());
    // The load began inside this very frame and must not finish in it, so code that starts a load
    // during an update can still subscribe in time.
    EXPECT_FALSE(load.IsDone());
    engine.Tick();
    EXPECT_TRUE(load.IsDone());
}

TEST_F(AssetStoreTest, GuidAndAddressShareOneOperationWhileLoadingAndLoaded) {
    auto byAddress = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    auto byGuid = store().LoadAssetAsync<TextAsset>(kLevelGuid);
    EXPECT_EQ(byAddress.GetHashCode(), byGuid.GetHashCode());
    // One operation with two references: the second request joined the load that was under way.
    EXPECT_EQ(store().ReferenceCount("Levels/Level01"), 2);

    engine.Tick();
    // A request for a loaded asset returns the same operation, already done, but still adds a
    // reference, taking the count from 2 to 3.
    auto later = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    EXPECT_EQ(later, byAddress);
    EXPECT_TRUE(later.IsDone()) << "an asset that stays loaded is there at once";
    EXPECT_EQ(later.Result(), byGuid.Result());
    EXPECT_EQ(store().ReferenceCount(kLevelGuid), 3);
}

TEST_F(AssetStoreTest, LastReleaseUnloadsAndTheNextLoadMakesItAfresh) {
    auto first = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    auto second = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    engine.Tick();
    // Keeps the old asset alive past its unloading. Without this, the new one could be placed at
    // the same address and the comparison at the end would mean nothing.
    std::shared_ptr<TextAsset> asset = first.Result();

    store().Release(first);
    // The first release only lowers the count from 2 to 1.
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(store().IsLoaded("Levels/Level01"));
    store().Release(second);
    // Both handles name the same operation, so when the count reaches 0 every handle to it turns
    // invalid, not just the one released last.
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(store().IsLoaded("Levels/Level01"));
    EXPECT_EQ(store().LoadedAssetCount(), 0u);
    EXPECT_EQ(store().ReferenceCount("Levels/Level01"), 0);

    LogCapture log;
    // Releasing a dead handle logs an error and leaves the store as it is, so the count cannot
    // fall below 0.
    store().Release(second);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot release an invalid operation handle"), 1);

    auto again = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    EXPECT_NE(again, first);
    // A fresh load has to go through a tick again; nothing is kept from the earlier one.
    EXPECT_FALSE(again.IsDone());
    engine.Tick();
    ASSERT_NE(again.Result(), nullptr);
    EXPECT_NE(again.Result(), asset);
}

TEST_F(AssetStoreTest, ReleaseWhileLoadingCancelsTheLoad) {
    auto load = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    bool completed = false;
    load.Completed().Subscribe([&](auto) { completed = true; });
    // This drops the only reference before the load is done. Completed is then never raised, so a
    // listener cannot count on being called for every load it subscribes to.
    store().Release(load);
    engine.RunFrames(2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(store().IsLoaded("Levels/Level01"));
}

// A holder that keeps the handle of its own load and listens to it is a cycle the load's
// end breaks. When the store goes first (the program ends mid-load), the store lets the
// listeners go, and the holder is freed rather than leaked.
TEST_F(AssetStoreTest, AStoreGoingAwayMidLoadLetsTheListenersGo) {
    struct Holder {
        AsyncOperationHandle<TextAsset> load;
    };
    // A weak pointer watches the holder without keeping it alive, and is declared outside the
    // block so that it can be read after the engine is gone.
    std::weak_ptr<Holder> watch;
    {
        // An engine of its own, so that leaving the block destroys a store whose load never got a
        // tick to finish.
        Engine other;
        std::vector<CatalogIssue> issues;
        other.Get<AssetStore>().SetCatalog(Catalog::FromText(kCatalogText, &issues), content.root);
        auto holder = std::make_shared<Holder>();
        holder->load = other.Get<AssetStore>().LoadAssetAsync<TextAsset>("Levels/Level01");
        // Closes the cycle: the holder keeps the handle, the operation keeps the listener, and the
        // listener keeps the holder.
        holder->load.Completed().Subscribe([holder](AsyncOperationHandle<TextAsset>) {});
        // Locals go in reverse order, so the local holder pointer is released first and the engine
        // last. By then only the listener still owns the holder.
        watch = holder;
    }
    EXPECT_TRUE(watch.expired());
}

// Runs the same checks over different causes: a GUID and an address that are not in the catalogue,
// an entry whose file is absent, and an asset of another type.
TEST_F(AssetStoreTest, FailuresFinishLaterWithStatusFailedAndAreNotKept) {
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"99999999999999999999999999999999", "No asset in the catalogue for key '99999999999999999999999999999999'"},
        {"NoSuchAddress", "No asset in the catalogue for key 'NoSuchAddress'"},
        {"Missing", "does not exist"},
        {"Sounds/Coin", "'Sounds/Coin' is a AudioClip, not a TextAsset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One capture per case, so the count of one error below belongs to this key alone.
        LogCapture log;
        auto load = store().LoadAssetAsync<TextAsset>(c.key);
        // Even a key that cannot be found fails only at the next tick, so callers have one path to
        // handle and not an early and a late one.
        EXPECT_FALSE(load.IsDone());
        engine.Tick();
        ASSERT_TRUE(load.IsDone());
        EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
        EXPECT_EQ(load.Result(), nullptr);
        EXPECT_NE(load.OperationException().find(c.reason), std::string::npos) << load.OperationException();
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);

        auto retry = store().LoadAssetAsync<TextAsset>(c.key);
        // A successful load would hand back the same operation; a failed one is not shared, so the
        // retry starts from the beginning.
        EXPECT_NE(retry, load) << "a failed load is tried again";
        // A failed handle is still released by its holder, and the retry is released while it is
        // loading.
        store().Release(load);
        store().Release(retry);
    }
}

TEST_F(AssetStoreTest, AFileThatAppearsLaterLoadsOnRetry) {
    auto load = store().LoadAssetAsync<TextAsset>("Missing");
    engine.Tick();
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    // Supplies the file that the catalogue's "Missing" entry points to. The first, failed handle
    // is still held, and that does not keep the retry from reading the file.
    content.Write("nowhere.txt", "here now");
    auto retry = store().LoadAssetAsync<TextAsset>("Missing");
    engine.Tick();
    ASSERT_EQ(retry.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(retry.Result()->text, "here now");
}

TEST_F(AssetStoreTest, ConfigurationAssetsComeFromTheirFactoryWithFileAndValues) {
    auto typed = store().LoadAssetAsync<GameSettings>("GameSettings");
    // The same asset by GUID and by its base type, requested while the first load is under way.
    // Both share one object, hence a count of 2.
    auto base = store().LoadAssetAsync<ConfigAsset>(kConfigGuid);
    engine.Tick();
    ASSERT_EQ(typed.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(typed.Result()->levels, 12);
    EXPECT_EQ(typed.Result()->mode, "patched");
    EXPECT_EQ(typed.Result()->Name(), "GameSettings");
    EXPECT_EQ(base.Result(), typed.Result()) << "one asset, whatever type it is asked as";
    EXPECT_EQ(store().ReferenceCount("GameSettings"), 2);
}

TEST_F(AssetStoreTest, PlainAssetKindsDescribeTheirFiles) {
    auto clip = store().LoadAssetAsync<AudioClip>("Sounds/Coin");
    auto atlas = store().LoadAssetAsync<SpriteAtlas>("Icons");
    engine.Tick();
    ASSERT_NE(clip.Result(), nullptr);
    // The path is the entry's file joined to the content root; it is brought to normal form here
    // so that it compares equal.
    EXPECT_EQ(clip.Result()->file, (content.root / "sounds/coin.wav").lexically_normal());
    ASSERT_NE(atlas.Result(), nullptr);
    EXPECT_EQ(atlas.Result()->spriteCount(), 1u);
    ASSERT_NE(atlas.Result()->GetSprite("coin"), nullptr);
    EXPECT_EQ(atlas.Result()->GetSprite("coin")->rect, (SpriteRect{0, 0, 32, 32}));
    // An unknown sprite name gives null.
    EXPECT_EQ(atlas.Result()->GetSprite("gem"), nullptr);
}

// Shaders are read here, so that render backends need no file access of their own.
TEST_F(AssetStoreTest, ShadersCarryTheTextOfTheirStages) {
    content.Write("shaders/Tint.frag", "fragment text");
    content.Write("shaders/Tint.vert", "vertex text");
    std::vector<CatalogIssue> issues;
    // Four entries share one fragment file and differ in the vertex stage: none given, one of
    // their own, one outside the content folder and one that does not exist.
    store().SetCatalog(Catalog::FromText(R"({ "entries": [
        { "guid": "66666666666666666666666666666661", "address": "Tint", "type": "Shader", "file": "shaders/Tint.frag" },
        { "guid": "66666666666666666666666666666662", "address": "Tint/Own", "type": "Shader",
          "file": "shaders/Tint.frag", "values": { "vertex": "shaders/Tint.vert" } },
        { "guid": "66666666666666666666666666666663", "address": "Tint/Escaping", "type": "Shader",
          "file": "shaders/Tint.frag", "values": { "vertex": "../outside.vert" } },
        { "guid": "66666666666666666666666666666664", "address": "Tint/NoVertex", "type": "Shader",
          "file": "shaders/Tint.frag", "values": { "vertex": "shaders/Missing.vert" } } ] })",
                                         &issues),
                       content.root);
    // The path that leaves the content folder raises no issue when the catalogue is read; it is
    // refused when the shader is loaded.
    ASSERT_TRUE(issues.empty());
    auto plain = store().LoadAssetAsync<ShaderSource>("Tint");
    auto own = store().LoadAssetAsync<ShaderSource>("Tint/Own");
    LogCapture log;
    auto escaping = store().LoadAssetAsync<ShaderSource>("Tint/Escaping");
    auto noVertex = store().LoadAssetAsync<ShaderSource>("Tint/NoVertex");
    engine.Tick();
    ASSERT_NE(plain.Result(), nullptr);
    EXPECT_EQ(plain.Result()->name, "Tint");
    EXPECT_EQ(plain.Result()->fragment, "fragment text");
    // Leaving out the vertex stage is allowed and gives an empty text, whereas naming a file that
    // is absent fails the load.
    EXPECT_EQ(plain.Result()->vertex, "") << "the renderer's own stage";
    ASSERT_NE(own.Result(), nullptr);
    EXPECT_EQ(own.Result()->vertex, "vertex text");
    EXPECT_NE(escaping.OperationException().find("must be a path inside the content folder"), std::string::npos)
        << escaping.OperationException();
    EXPECT_NE(noVertex.OperationException().find("does not exist"), std::string::npos) << noVertex.OperationException();
}

TEST_F(AssetStoreTest, TemplatesCarryTheirContentValues) {
    auto load = store().LoadAssetAsync<ObjectTemplate>("Panel");
    engine.Tick();
    ASSERT_NE(load.Result(), nullptr);
    // The template itself says 1 and the catalogue entry says 3; the loaded asset shows 3.
    EXPECT_EQ(load.Result()->ValueOr<int>("layer", 0), 3) << "catalogue values lie over the template's";
    EXPECT_EQ(load.Result()->ValueOr<std::string>("title", ""), "Panel");
    // The registered template keeps its 1, so the catalogue's values are laid over the loaded
    // asset alone and do not leak into other uses of the template.
    EXPECT_EQ(engine.Get<TemplateRegistry>().Get("PanelTemplate").ValueOr<int>("layer", 0), 1);
}

TEST_F(AssetStoreTest, LocationsByLabelAddressOrGuidInCatalogueOrder) {
    auto preload = store().LoadResourceLocationsAsync("Preload");
    // The same label, narrowed to one kind of asset.
    auto sounds = store().LoadResourceLocationsAsync("Preload", AssetKind::AudioClip);
    // An address works as a key too and matches its single entry.
    auto byAddress = store().LoadResourceLocationsAsync("GameSettings");
    auto none = store().LoadResourceLocationsAsync("NoSuchLabel");
    EXPECT_FALSE(preload.IsDone());
    engine.Tick();

    std::vector<std::string> addresses;
    for (const auto& location : *preload.Result()) addresses.push_back(location.address);
    EXPECT_EQ(addresses, (std::vector<std::string>{"Panel", "Levels/Level01", "Sounds/Coin", "Icons"}));
    EXPECT_EQ(preload.Result()->front().PrimaryKey(), kPanelGuid) << "GUIDs are kept in lower case";
    EXPECT_EQ(preload.Result()->front().resourceType, AssetKind::ObjectTemplate);
    ASSERT_EQ(sounds.Result()->size(), 1u);
    EXPECT_EQ(sounds.Result()->front().guid, kClipGuid);
    ASSERT_EQ(byAddress.Result()->size(), 1u);
    // A key that matches nothing is a success with an empty list, unlike loading an asset by an
    // unknown key, which fails.
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(none.Result()->empty());

    // A location can be passed on to a load directly, without looking up its address or GUID
    // first.
    auto load = store().LoadAssetAsync<AudioClip>(sounds.Result()->front());
    engine.Tick();
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetStoreTest, InstanceHoldsItsTemplateUntilReleased) {
    GameObject* canvas = GameObject::Create("Canvas");
    auto instance = store().InstantiateAsync("Panel", &canvas->transform());
    EXPECT_FALSE(instance.IsDone());
    engine.Tick();
    ASSERT_EQ(instance.Status(), AsyncOperationStatus::Succeeded);
    GameObject* panel = instance.Result();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), &canvas->transform());
    // The instance is built with the catalogue's value of 3, not the template's own 1.
    EXPECT_EQ(panel->GetComponent<Marker>()->layer, 3);
    EXPECT_TRUE(panel->GetComponent<Marker>()->awoken);
    EXPECT_EQ(panel->GetComponent<Marker>()->injected, 0) << "no container, no injection";
    EXPECT_TRUE(store().IsLoaded("Panel"));
    EXPECT_EQ(store().InstanceCount(), 1u);

    // Objects the store did not make are refused with false and left alone.
    EXPECT_FALSE(store().ReleaseInstance(canvas)) << "not made by the store";
    // Follows the object, because the plain pointer must not be used once the instance is
    // released.
    Ref<GameObject> ref(panel);
    EXPECT_TRUE(store().ReleaseInstance(panel));
    // The template's reference is given back at once, while the object itself is checked as gone
    // after the next tick.
    EXPECT_FALSE(store().IsLoaded("Panel"));
    EXPECT_FALSE(instance.IsValid());
    engine.Tick();
    EXPECT_FALSE(ref) << "released instances are destroyed";
    EXPECT_TRUE(canvas->transform().childCount() == 0);
}

TEST_F(AssetStoreTest, InstanceDestroyedElsewhereGivesItsTemplateBack) {
    auto instance = store().InstantiateAsync("Panel");
    engine.Tick();
    ASSERT_NE(instance.Result(), nullptr);
    // Bypasses the store. It must notice the loss by itself, or the template would stay loaded
    // with nobody left to release it.
    Destroy(instance.Result());
    engine.RunFrames(2);
    EXPECT_EQ(store().InstanceCount(), 0u);
    EXPECT_FALSE(store().IsLoaded("Panel"));
}

TEST_F(AssetStoreTest, InstancePoseAndFailures) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition(Vector3(10, 0, 0));
    auto placed = store().InstantiateAsync("Panel", Vector3(1, 2, 3), IdentityRotation(), &parent->transform());
    auto unknown = store().InstantiateAsync("Nothing");
    GameObject* doomed = GameObject::Create("Doomed");
    auto orphan = store().InstantiateAsync("Panel", &doomed->transform());
    // Destroys the parent after the request but before the tick that would use it. The operation
    // has to fail with a reason instead of attaching to a dead object.
    DestroyImmediate(doomed);
    engine.Tick();

    ASSERT_NE(placed.Result(), nullptr);
    // The given position is in world space. Under a parent at x = 10 the local x becomes 1 - 10 =
    // -9.
    EXPECT_EQ(placed.Result()->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(placed.Result()->transform().localPosition(), Vector3(-9, 2, 3));
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(unknown.OperationException().find("No asset in the catalogue"), std::string::npos);
    EXPECT_EQ(orphan.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(orphan.OperationException().find("parent was destroyed"), std::string::npos);
    // Only the placed panel counts; the two failed requests leave no instance behind.
    EXPECT_EQ(store().InstanceCount(), 1u);
}

TEST_F(AssetStoreTest, InstancesFromAContainerAreInjectedBeforeAwake) {
    DiContainer container;
    InstantiationParameters parameters;
    // The container is passed as a pointer and used when the instance is made, so it has to live
    // until that tick is over.
    parameters.container = &container;
    auto instance = store().InstantiateAsync("Panel", parameters);
    engine.Tick();
    ASSERT_NE(instance.Result(), nullptr);
    for (Marker* marker : instance.Result()->GetComponentsInChildren<Marker>()) {
        // Exactly 1, so each component in the tree is injected once; seenInAwake shows that this
        // had already happened when Awake ran.
        EXPECT_EQ(marker->injected, 1);
        EXPECT_EQ(marker->seenInAwake, 1);
    }
}

TEST_F(AssetStoreTest, ChainedOperationsFollowTheirDependency) {
    auto text = store().LoadAssetAsync<TextAsset>("Levels/Level01");
    engine.Tick();
    ASSERT_TRUE(text.IsDone());
    // The callback turns the finished dependency into the chain's own result, here the number 120
    // read from the level's JSON.
    auto length = store().CreateChainOperation<int, TextAsset>(
        text, [](const AsyncOperationHandle<TextAsset>& done) {
            return std::make_shared<int>(done.Result()->ParseJson()["length"].get<int>());
        });
    EXPECT_FALSE(length.IsDone()) << "a chain on a finished operation still finishes later";
    engine.Tick();
    ASSERT_NE(length.Result(), nullptr);
    EXPECT_EQ(*length.Result(), 120);

    // The dependency fails, and the chain fails with the dependency's message instead of offering
    // the 0 from its callback.
    auto failed = store().CreateChainOperation<int, TextAsset>(
        store().LoadAssetAsync<TextAsset>("Missing"), [](const auto&) { return std::make_shared<int>(0); });
    // An exception in the callback is caught and its text becomes the operation's message, so it
    // does not escape into the frame.
    auto throwing = store().CreateChainOperation<int, TextAsset>(
        store().LoadAssetAsync<TextAsset>("Levels/Level01"),
        [](const auto&) -> std::shared_ptr<int> { throw std::runtime_error("no length"); });
    // Two frames: the dependencies have to load first, and the chains follow them.
    engine.RunFrames(2);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(failed.OperationException().find("does not exist"), std::string::npos);
    EXPECT_EQ(throwing.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(throwing.OperationException(), "no length");

    // `length` took over the first load's reference; `throwing` holds the other one.
    EXPECT_EQ(store().ReferenceCount("Levels/Level01"), 2);
    // Releasing a chain also releases what it depends on, so `text` must not be released
    // separately.
    store().Release(length);
    EXPECT_EQ(store().ReferenceCount("Levels/Level01"), 1) << "the chain gave its dependency's reference back";
}

TEST_F(AssetStoreTest, RoutinesAwaitHandles) {
    std::string loadedName;
    // The store and the output are parameters and not captures, because a coroutine keeps its
    // parameters in its own frame, while a lambda's captures live in the lambda object and are
    // lost with it.
    auto routine = [](AssetStore& store, std::string& out) -> Routine {
        auto load = store.LoadAssetAsync<TextAsset>("Levels/Level01");
        // Suspends until the load is done, so the result may be read on the next line.
        co_await load;
        out = load.Result()->name;
    };
    engine.Get<Routines>().Start(routine(store(), loadedName));
    // Start has returned with the routine waiting at its co_await.
    EXPECT_EQ(loadedName, "");
    engine.RunFrames(2);
    EXPECT_EQ(loadedName, "Levels/Level01");
}

TEST_F(AssetStoreTest, PrototypesShowComponentsWithoutWakingThem) {
    auto load = store().LoadAssetAsync<ObjectTemplate>("Panel");
    EXPECT_EQ(store().Prototype(load), nullptr) << "not loaded yet";
    engine.Tick();
    // A prototype is an object made from the template for looking at its components. It stays
    // inactive and Awake is not called, so reading values such as the layer has no side effects.
    GameObject* prototype = store().Prototype(load);
    ASSERT_NE(prototype, nullptr);
    // Asking again gives the same object and does not build a second one.
    EXPECT_EQ(store().Prototype(load), prototype);
    ASSERT_NE(prototype->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(prototype->GetComponent<Marker>()->layer, 3);
    EXPECT_FALSE(prototype->GetComponent<Marker>()->awoken);
    EXPECT_FALSE(prototype->activeInHierarchy());

    Ref<GameObject> ref(prototype);
    // The prototype belongs to the loaded template, so the plain pointer is dead after this
    // release and the tick; the Ref tells.
    store().Release(load);
    engine.Tick();
    EXPECT_FALSE(ref) << "the prototype goes with its template";
}

}  // namespace
}  // namespace assets_test

namespace assets_test {
namespace {

// Loads a main catalogue together with the part files in the "catalog.d" folder beside it. An
// entry that clashes is left out and reported, and the rest of the catalogue stays usable.
TEST_F(AssetStoreTest, CatalogueParts) {
    content.Write("catalog.json", kCatalogText);
    content.Write("catalog.d/b_levels.json", R"({ "entries": [
        { "guid": "66666666666666666666666666666666", "address": "Levels/Level02", "type": "TextAsset",
          "file": "levels/level01.json" } ] })");
    // Uses a GUID that is already taken, under a new address. The earlier entry wins, so "Other"
    // must not be found afterwards.
    content.Write("catalog.d/a_clash.json", R"({ "entries": [
        { "guid": "11111111111111111111111111111111", "address": "Other", "type": "TextAsset", "file": "x.txt" } ] })");
    LogCapture log;
    auto issues = store().LoadCatalog(content.root / "catalog.json");
    ASSERT_EQ(issues.size(), 1u);  // the clashing GUID, named with its file
    EXPECT_TRUE(log.Contains("a_clash.json"));
    // The clash in one part does not cost the other part its entries.
    EXPECT_NE(store().GetCatalog().Find("Levels/Level02"), nullptr);
    EXPECT_EQ(store().GetCatalog().Find("Other"), nullptr);
    EXPECT_NE(store().GetCatalog().Find("Levels/Level01"), nullptr);
}

}  // namespace
}  // namespace assets_test
