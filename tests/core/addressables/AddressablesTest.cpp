/*
 * Checks the loading helpers of the addressables layer against a real engine, with a store fed
 * from a temporary folder and a catalog written in the test. The fixture writes the files,
 * registers the templates and sets the catalog before each test. Requests return at once and are
 * mostly settled by engine ticks, so tests look at the results both before and after a tick; a
 * preload takes two, one for the locations and one for the loads. The config factory and the
 * project context are shared by the whole process and are put back afterwards.
 */
#include "core/addressables/AssetRefLoadExtension.h"
#include "core/addressables/AssetReferenceExtension.h"
#include "core/addressables/AssetsProvider.h"
#include "core/addressables/ComponentReference.h"
#include "core/addressables/CoreAddressablesInstaller.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

// Stand-ins for the panel and module classes of the UI and module frameworks.
namespace varno {
class UIPanel : public engine::Behaviour {};
class PrefabModuleInstaller : public engine::Behaviour {};
}  // namespace varno

#include "core/addressables/ModuleAssetReference.h"
#include "core/addressables/PanelAssetReference.h"

namespace varno {
namespace {

using namespace engine;

// The catalog in SetUp spells these ids out again, so a change here must be made there too.
constexpr const char* kPanelGuid = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kPlainGuid = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
constexpr const char* kTextGuid = "cccccccccccccccccccccccccccccccc";

// Tells a component that came to life from one merely read off a template: the flag stays false
// until Awake runs.
class Awareness : public Behaviour {
public:
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

// Made through the factory name that SetUp registers, and labelled for preload so that a test can
// show it is left out.
class Settings : public ConfigAsset {};

// Gives each test its own engine, folder and catalog. TearDown runs before the members are
// destroyed, so the files are gone while the engine still exists; a load that needs them must be
// ticked to its end within the test.
class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("varno-addressables-" + std::to_string(device()));
        Write("texts/hello.txt", "hello");
        Write("sounds/tap.wav", "RIFF");
        Write("sprites/star.png", "PNG");
        ConfigAssetFactory::Global().Register<Settings>("AddressablesTestSettings");
        auto& templates = engine.Get<TemplateRegistry>();
        // Panel carries both components the typed references look for, while Plain below carries
        // neither and so serves as the failing case.
        templates.Register(ObjectTemplate{"Panel", Json::object(), [](const ObjectTemplate&, Transform* parent) {
                                              GameObject* go = GameObject::Create("Panel", parent);
                                              go->AddComponent<UIPanel>();
                                              go->AddComponent<Awareness>();
                                              return go;
                                          }});
        templates.Register(ObjectTemplate{"Plain", Json::object(), [](const ObjectTemplate&, Transform* parent) {
                                              return GameObject::Create("Plain", parent);
                                          }});
        // Five of the six entries carry the Preload label; Plain is the one without it. Each entry
        // needs its matching source: a template of the same name, a file under root, or a
        // registered factory.
        UseCatalog(R"({ "entries": [
            { "guid": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "address": "Panel", "type": "ObjectTemplate", "labels": ["Preload"] },
            { "guid": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "address": "Plain", "type": "ObjectTemplate" },
            { "guid": "cccccccccccccccccccccccccccccccc", "address": "Hello", "type": "TextAsset", "file": "texts/hello.txt",
              "labels": ["Preload"] },
            { "guid": "dddddddddddddddddddddddddddddddd", "address": "Tap", "type": "AudioClip", "file": "sounds/tap.wav",
              "labels": ["Preload"] },
            { "guid": "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", "address": "Star", "type": "Sprite", "file": "sprites/star.png",
              "labels": ["Preload"] },
            { "guid": "ffffffffffffffffffffffffffffffff", "address": "Settings", "type": "ConfigAsset",
              "factory": "AddressablesTestSettings", "labels": ["Preload"] } ] })");
    }
    void TearDown() override {
        // The factory outlives the fixture, and the next SetUp registers the same name again.
        ConfigAssetFactory::Global().Unregister("AddressablesTestSettings");
        // Passing an error code keeps remove_all from throwing on a file it cannot delete.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Replaces the catalog with the given one, with its files taken relative to root. The
    // assertion can only leave this helper, not the calling test, and issues.front() is evaluated
    // just when there is an issue to print.
    void UseCatalog(const char* text) {
        std::vector<CatalogIssue> issues;
        store().SetCatalog(Catalog::FromText(text, &issues), root);
        ASSERT_TRUE(issues.empty()) << issues.front().ToString();
    }
    AssetStore& store() { return engine.Get<AssetStore>(); }

    std::filesystem::path root;
    Engine engine;
};

// ---- AssetsProvider ------------------------------------------------------------------------

TEST_F(AddressablesTest, PreloadLoadsTheLabelledAssetsAndRaisesOnceAllFinished) {
    AssetsProvider provider;
    int completed = 0;
    provider.PreloadCompleted.Subscribe([&] { ++completed; });
    provider.PreloadAssets();
    EXPECT_EQ(completed, 0);
    engine.Tick();  // the locations arrive, the loads start
    EXPECT_EQ(completed, 0);
    engine.Tick();  // the loads finish
    EXPECT_EQ(completed, 1);
    for (const char* address : {"Panel", "Hello", "Tap", "Star"}) EXPECT_TRUE(store().IsLoaded(address)) << address;
    EXPECT_FALSE(store().IsLoaded("Settings")) << "configuration assets are not preloaded";

    auto later = provider.LoadByName<TextAsset>("Hello");
    EXPECT_TRUE(later.IsDone()) << "found ready in the store";
    engine.RunFrames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(AddressablesTest, PreloadOfAnEmptyLabelRaisesAfterTheEmptyWait) {
    // Takes the place of the catalog from SetUp, so no entry carries the label. One tick is then
    // enough: the locations arrive empty and there is no load to wait for.
    UseCatalog(R"({ "entries": [] })");
    AssetsProvider provider(store());
    int completed = 0;
    provider.PreloadCompleted.Subscribe([&] { ++completed; });
    provider.PreloadAssets();
    EXPECT_EQ(completed, 0) << "the locations are asked for asynchronously";
    engine.Tick();
    EXPECT_EQ(completed, 1);
}

TEST_F(AddressablesTest, PreloadCompletesWhenSomeLoadsFail) {
    // The catalog still lists the file, so its location is found and it is the load that fails. A
    // failed load must count as finished too, or the event would never come.
    std::filesystem::remove(root / "texts/hello.txt");
    AssetsProvider provider;
    int completed = 0;
    provider.PreloadCompleted.Subscribe([&] { ++completed; });
    LogCapture log;
    provider.PreloadAssets();
    engine.RunFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(store().IsLoaded("Hello"));
    EXPECT_TRUE(store().IsLoaded("Panel"));
}

// The provider goes while its preload is under way: before the locations arrive, or while
// the loads they started run. Whatever finishes later reaches nobody (a sanitizer run catches
// a use of the destroyed provider), and the loads already started still end in the store.
TEST_F(AddressablesTest, PreloadFinishingAfterTheProviderIsGoneRaisesNothing) {
    // In this order: the first case loads nothing, so the second starts from an empty store.
    for (int framesBeforeDestruction : {0, 1}) {
        SCOPED_TRACE(framesBeforeDestruction == 0 ? "locations pending" : "loads pending");
        LogCapture log;
        auto provider = std::make_unique<AssetsProvider>();
        int completed = 0;
        provider->PreloadCompleted.Subscribe([&] { ++completed; });
        provider->PreloadAssets();
        engine.RunFrames(framesBeforeDestruction);
        ASSERT_EQ(completed, 0);
        ASSERT_FALSE(store().IsLoaded("Hello")) << "the preload must still be under way";
        provider.reset();

        // A preload needs two ticks in all, so three leave room for whatever was under way to
        // finish.
        engine.RunFrames(3);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
        // Loads started before the provider went are the store's; none start after it.
        EXPECT_EQ(store().IsLoaded("Hello"), framesBeforeDestruction == 1);
    }
}

TEST_F(AddressablesTest, LoadsByGuidAndByName) {
    AssetsProvider provider;
    auto byGuid = provider.LoadByGuid<TextAsset>(kTextGuid);
    auto byName = provider.LoadByName<TextAsset>("Hello");
    // Well formed but not in the catalog: the call still returns a handle, which turns to Failed
    // on the tick.
    auto unknown = provider.LoadByGuid<TextAsset>("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(byGuid, byName);
    LogCapture log;
    engine.Tick();
    EXPECT_EQ(byGuid.Result()->text, "hello");
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
}

// ---- CoreAddressablesInstaller -------------------------------------------------------------

class OtherInstaller final : public Installer {
public:
    void InstallBindings() override {}
};

TEST_F(AddressablesTest, InstallerGoesFirstAndBindsOneProvider) {
    // The context is shared by the process, so it is cleared here against earlier tests and again
    // at the end for later ones.
    ProjectContext::Reset();
    CoreAddressablesInstaller::ProjectContextRegistration();
    CoreAddressablesInstaller::ProjectContextRegistration();  // replaces, does not add
    ProjectContext& context = ProjectContext::Instance();
    // Set after the registration, yet the registered installer must come out in front. With one of
    // each the list holds 2; a second registration that added would make it 3.
    context.SetNormalInstallers({std::make_shared<OtherInstaller>()});
    context.Install();

    auto installers = context.NormalInstallers();
    ASSERT_EQ(installers.size(), 2u);
    EXPECT_NE(dynamic_cast<CoreAddressablesInstaller*>(installers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<OtherInstaller*>(installers[1].get()), nullptr);
    AssetsProvider& provider = context.Container().Resolve<AssetsProvider>();
    EXPECT_EQ(&provider, &context.Container().Resolve<AssetsProvider>());
    ProjectContext::Reset();
}

// ---- ComponentReference --------------------------------------------------------------------

TEST_F(AddressablesTest, ComponentReferenceLoadsTheTemplatesComponentWithoutWakingIt) {
    ComponentReference<Awareness> reference(kPanelGuid);
    auto load = reference.LoadAssetAsync();
    EXPECT_EQ(reference.OperationHandle(), load);
    engine.Tick();
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_FALSE(load.Result()->awoken);
    EXPECT_EQ(reference.Asset<Awareness>(), load.Result());

    // Plain loads as a template but has no Awareness, so the typed load fails and says so in its
    // message.
    ComponentReference<Awareness> plain(kPlainGuid);
    LogCapture log;
    auto missing = plain.LoadAssetAsync();
    engine.Tick();
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(missing.OperationException().find("carries no"), std::string::npos) << missing.OperationException();
}

TEST_F(AddressablesTest, ComponentReferenceValidatesTemplatesNotPaths) {
    ComponentReference<Awareness> reference(kPanelGuid);
    auto& templates = engine.Get<TemplateRegistry>();
    // A template is judged by the components it would give, and a path is refused even when it
    // names a panel.
    EXPECT_TRUE(reference.ValidateAsset(templates.Get("Panel")));
    EXPECT_FALSE(reference.ValidateAsset(templates.Get("Plain")));
    EXPECT_FALSE(reference.ValidateAsset(std::string_view("Assets/Panel.prefab")));
    EXPECT_TRUE(engine.Get<SceneManager>().FindObjectsOfType<Awareness>(true).empty()) << "inspection leaves nothing";
}

TEST_F(AddressablesTest, ComponentReferenceInstantiatesAndReleasesInstances) {
    ComponentReference<Awareness> reference(kPanelGuid);
    GameObject* parent = GameObject::Create("Parent");
    auto underParent = reference.InstantiateAsync(&parent->transform());
    // A quarter turn is passed so that the check below can tell it from identity: the position (1,
    // 2, 3) is kept and the rotation is not.
    auto placed = reference.InstantiateAsync(Vector3(1, 2, 3), EulerDegrees(0, 90, 0));
    engine.Tick();
    ASSERT_NE(underParent.Result(), nullptr);
    EXPECT_TRUE(underParent.Result()->awoken);
    EXPECT_EQ(underParent.Result()->transform().parent(), &parent->transform());
    ASSERT_NE(placed.Result(), nullptr);
    EXPECT_EQ(placed.Result()->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(placed.Result()->transform().rotation(), IdentityRotation()) << "the rotation is replaced";
    EXPECT_EQ(store().InstanceCount(), 2u);

    // Taken while the handle is still valid, since releasing invalidates it. The instance count
    // drops within the release calls, whereas the object itself is checked only after a tick.
    Ref<Awareness> first(underParent.Result());
    reference.ReleaseInstance(underParent);
    reference.ReleaseInstance(placed);
    EXPECT_FALSE(underParent.IsValid());
    EXPECT_EQ(store().InstanceCount(), 0u);
    EXPECT_FALSE(store().IsLoaded(kPanelGuid));
    engine.Tick();
    EXPECT_FALSE(first);
}

TEST_F(AddressablesTest, PanelAndModuleReferences) {
    // A well-formed guid is its own panel id; other text and an empty reference give nullopt
    // rather than an empty string.
    EXPECT_EQ(PanelAssetReference(kPanelGuid).PanelId(), std::optional<std::string>(kPanelGuid));
    EXPECT_EQ(PanelAssetReference("not a guid").PanelId(), std::nullopt);
    EXPECT_EQ(PanelAssetReference().PanelId(), std::nullopt);
    // Checked at compile time: the panel reference is a class of its own derived from the
    // component reference, the module reference just another name for one.
    static_assert(std::is_base_of_v<ComponentReference<UIPanel>, PanelAssetReference>);
    static_assert(std::is_same_v<ModuleAssetReference, ComponentReference<PrefabModuleInstaller>>);

    PanelAssetReference panel(kPanelGuid);
    auto load = panel.LoadAssetAsync();
    engine.Tick();
    EXPECT_NE(load.Result(), nullptr);
}

// ---- TryLoadOrCallback ---------------------------------------------------------------------

TEST_F(AddressablesTest, TryLoadOrCallbackLoadsOnceAndAnswersEveryCaller) {
    AssetReference reference(kTextGuid);
    std::vector<std::string> calls;
    auto note = [&calls](const char* who) {
        return [&calls, who](AsyncOperationHandle<TextAsset> operation) {
            calls.push_back(std::string(who) + ":" + operation.Result()->text);
        };
    };
    AssetRefLoadExtension::TryLoadOrCallback<TextAsset>(reference, note("first"));
    EXPECT_TRUE(reference.IsValid()) << "the reference's own load started";
    AssetRefLoadExtension::TryLoadOrCallback<TextAsset>(reference, note("second"));
    // An empty callback is allowed and simply gets no answer; the three calls together still hold
    // a single reference in the store.
    AssetRefLoadExtension::TryLoadOrCallback<TextAsset>(reference, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(store().ReferenceCount(kTextGuid), 1);

    engine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first:hello", "second:hello"}));
    AssetRefLoadExtension::TryLoadOrCallback<TextAsset>(reference, note("third"));
    EXPECT_EQ(calls.back(), "third:hello") << "a done load is answered within the call";
    engine.RunFrames(2);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AddressablesTest, TryLoadOrCallbackUsesAComponentReferencesOwnLoad) {
    ComponentReference<Awareness> reference(kPanelGuid);
    Awareness* received = nullptr;
    // The callback gets the component that the reference itself resolved, not the template it sits
    // on.
    AssetRefLoadExtension::TryLoadOrCallback<Awareness>(
        reference, [&](AsyncOperationHandle<Awareness> operation) { received = operation.Result(); });
    engine.Tick();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received, reference.Asset<Awareness>());
}

// ---- LoadAssetReferenceAsync ---------------------------------------------------------------

TEST_F(AddressablesTest, RequestsMadeWhileLoadingAreAnsweredOnceEachInOrderAfterOneLoad) {
    // Three separate references with one guid, so the answers cannot rest on the state of a single
    // reference. The pending requests are counted for the extension as a whole and must be back to
    // 0 after the tick.
    AssetReference first(kPanelGuid), second(kPanelGuid), third(kPanelGuid);
    std::vector<std::string> calls;
    auto note = [&calls](const char* who) {
        return [&calls, who](std::shared_ptr<ObjectTemplate> loaded) {
            calls.push_back(std::string(who) + ":" + (loaded ? loaded->name : "none"));
        };
    };
    AssetReferenceExtension::LoadAssetReferenceAsync(first, note("a"));
    AssetReferenceExtension::LoadAssetReferenceAsync(second, note("b"));
    AssetReferenceExtension::LoadAssetReferenceAsync(third, note("c"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AssetReferenceExtension::PendingRequestCount(), 3u);

    engine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Panel", "b:Panel", "c:Panel"}));
    EXPECT_EQ(AssetReferenceExtension::PendingRequestCount(), 0u);
    engine.RunFrames(2);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AddressablesTest, LoadedReferenceIsAnsweredWithinTheCallAndInvalidKeysNever) {
    AssetReference reference(kPanelGuid);
    reference.LoadAssetAsync<ObjectTemplate>();
    engine.Tick();
    int answered = 0;
    AssetReferenceExtension::LoadAssetReferenceAsync(reference, [&](auto loaded) {
        ++answered;
        EXPECT_EQ(loaded, reference.Asset<ObjectTemplate>());
    });
    EXPECT_EQ(answered, 1);

    // An address and not a guid, so the request is dropped: the callback never runs and nothing
    // stays in the queue.
    AssetReference invalid("Panel");
    AssetReferenceExtension::LoadAssetReferenceAsync(invalid, [&](auto) { ++answered; });
    engine.RunFrames(2);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(AssetReferenceExtension::PendingRequestCount(), 0u);
}

TEST_F(AddressablesTest, FailedTemplateLoadAnswersWithNone) {
    // Unlike the malformed key above, this one is a proper guid: the request is accepted, the load
    // fails on the tick, and the caller is told with a null pointer.
    AssetReference unknown("0123456789abcdef0123456789abcdef");
    std::vector<bool> answers;
    LogCapture log;
    AssetReferenceExtension::LoadAssetReferenceAsync(unknown, [&](auto loaded) { answers.push_back(loaded != nullptr); });
    engine.Tick();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace varno
