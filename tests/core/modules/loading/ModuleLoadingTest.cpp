#include "LoadingFixture.h"

#include "core/modules/loading/ConfigsInstaller.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/loading/ModulesLoader.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateRegistry.h"

#include <filesystem>

namespace varno::testing {
namespace {

// The catalog text in TemplateModuleTest repeats these digits, since a raw string cannot take in
// the constant. The template is found only while both agree.
constexpr const char* kGuid = "0123456789abcdef0123456789abcdef";

class ModuleLoadingTest : public LoadingFixture {
protected:
    // Pass true for the start-up pass, in which a config without LoadOnStart completes with
    // nothing loaded.
    std::shared_ptr<LoadModuleByConfigCommand> LoadCommand(LoadingModuleConfig& config, bool onStart) {
        return app.Resolve<LoadModuleByConfigCommand::Factory>().Create(config, onStart);
    }
};

TEST_F(ModuleLoadingTest, AtStartAModuleNotMarkedLoadOnStartCompletesAtOnce) {
    RegisterShopScene("Shop");
    auto config = MakeConfig("ShopModule", LoadingModuleConfig::Mode::UnloadOnHide);
    config->SetScenes({{"Shop"}});
    loaderConfigs->SetConfigs({config});
    Finish();

    auto command = LoadCommand(*config, true);
    bool result = false;
    // Subscribed before Execute because this command completes inside it. The result starts as
    // false, so the check below also proves that the handler ran.
    command->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
    command->Execute();

    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(result);
    // A scene load started by mistake would need frames to finish; without them the next check
    // could pass merely by looking too early.
    engine.RunFrames(3);
    EXPECT_FALSE(Scenes().GetSceneByName("Shop").isLoaded());
}

TEST_F(ModuleLoadingTest, ASceneModuleIsRegisteredOnceItsSceneLoads) {
    Scenes().RegisterBuildScene("Start", [](engine::Scene&) {});
    Scenes().LoadScene(0);
    RegisterShopScene("Shop");
    // All includes LoadOnStart, without which this start-up command would complete at once and
    // leave the scene unloaded.
    auto config = MakeConfig("ShopModule", LoadingModuleConfig::Mode::All);
    config->SetScenes({{"Shop"}});
    loaderConfigs->SetConfigs({config});
    Finish();

    auto command = LoadCommand(*config, true);
    command->Execute();
    // The scene load is still pending after Execute. The limit of 10 frames turns a load that
    // never ends into a failed assertion instead of an endless loop.
    EXPECT_FALSE(command->IsCompleted());
    engine.RunUntil([&] { return command->IsCompleted(); }, 10);

    ASSERT_TRUE(command->IsCompleted());
    Module* module = controller->Container().TryGetModule("ShopModule");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Inactive) << "injected";
    // A module that came with a scene gets the scene's context; the template test below expects an
    // object context instead.
    ASSERT_NE(module->Context(), nullptr);
    EXPECT_TRUE(module->Context()->IsSceneContext());

    // Shown and hidden, an UnloadOnHide module goes with its scene.
    module->Show(nullptr);
    module->Hide();
    // The test asks for the unload itself, then gives it two frames before checking both results:
    // the module is no longer registered and its scene is gone.
    controller->UnloadModule(*module);
    engine.RunFrames(2);
    EXPECT_EQ(controller->Container().TryGetModule("ShopModule"), nullptr);
    EXPECT_FALSE(Scenes().GetSceneByName("Shop").isLoaded());
}

TEST_F(ModuleLoadingTest, ATemplateReferenceBeatsTheScenes) {
    RegisterShopScene("Shop");
    auto config = MakeConfig("ShopModule", LoadingModuleConfig::Mode::All);
    config->SetScenes({{"Shop"}});
    // Both sources are set on purpose: the reference must win, and the scene must not be loaded in
    // addition.
    config->SetModuleRef(ModuleAssetReference(kGuid));
    loaderConfigs->SetConfigs({config});
    Finish();

    auto command = LoadCommand(*config, false);
    command->Execute();
    engine.RunFrames(3);

    EXPECT_TRUE(command->IsCompleted());
    // Comparing the whole list, not just its first entry, also proves that the template was
    // requested exactly once.
    EXPECT_EQ(record.loaded, std::vector<std::string>{std::string("template ") + kGuid});
    EXPECT_FALSE(Scenes().GetSceneByName("Shop").isLoaded());
}

TEST_F(ModuleLoadingTest, TheOnDemandLoaderCallsBackAtTheEndOfTheNextFrame) {
    RegisterShopScene("Shop");
    auto config = MakeConfig("ShopModule");
    config->SetScenes({{"Shop"}});
    loaderConfigs->SetConfigs({config});
    Finish();

    // No frame has the number -1, so it marks an event that has not happened yet, and the wait
    // below can test for it.
    std::int64_t completedFrame = -1, calledFrame = -1;
    auto command = app.Resolve<ModulesLoader>().GetModuleLoader("ShopModule", [&](LoadingModuleConfig& loaded) {
        EXPECT_EQ(&loaded, config.get());
        calledFrame = engine::Time::FrameCount();
    });
    ASSERT_NE(command, nullptr);
    command->Completed.Subscribe([&](ICommand&, bool) { completedFrame = engine::Time::FrameCount(); });
    command->Execute();
    engine.RunUntil([&] { return calledFrame >= 0; }, 10);

    // If the command completes in frame 4, the callback comes in frame 5. Code that needs the
    // loaded module should therefore wait for the callback, not for Completed.
    EXPECT_EQ(calledFrame, completedFrame + 1);
    EXPECT_NE(controller->Container().TryGetModule("ShopModule"), nullptr);
    // An unknown name gives null rather than a failing command, so callers must check before they
    // execute it.
    EXPECT_EQ(controller->Loader().GetModuleLoader("Unknown"), nullptr);
}

class TemplateModuleTest : public ModuleLoadingTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp: the installer lambda reads the flag when it makes the
        // bindings, and would otherwise bind the recorder.
        realTemplates = true;
        ModuleLoadingTest::SetUp();
        Scenes().RegisterBuildScene("Start", [](engine::Scene&) {});
        Scenes().LoadScene(0);
        engine.Get<engine::TemplateRegistry>().Register(engine::ObjectTemplate{
            "ShopTemplate", engine::Json::object(), [](const engine::ObjectTemplate&, engine::Transform* parent) {
                auto* go = engine::GameObject::Create("ShopTemplate", parent);
                go->AddComponent<PrefabModuleInstaller>();
                go->AddComponent<ShopModule>();
                return go;
            }});
        std::vector<engine::CatalogIssue> issues;
        // The lookup goes from guid to address to template: the guid in the config finds this
        // entry, and its address is the name registered above.
        engine.Get<engine::AssetStore>().SetCatalog(
            engine::Catalog::FromText(
                R"({ "entries": [ { "guid": "0123456789abcdef0123456789abcdef", "address": "ShopTemplate",
                                    "type": "ObjectTemplate" } ] })",
                &issues),
            std::filesystem::temp_directory_path());
        // Catalog problems are collected in the list, so they have to be checked here. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(issues.empty());
    }
};

TEST_F(TemplateModuleTest, ATemplateModuleRegistersAndUnloadsWithItsObject) {
    auto config = MakeConfig("ShopModule", LoadingModuleConfig::Mode::All);
    config->SetModuleRef(ModuleAssetReference(kGuid));
    loaderConfigs->SetConfigs({config});
    Finish();

    auto command = LoadCommand(*config, true);
    command->Execute();
    engine.RunUntil([&] { return command->IsCompleted(); }, 10);

    ASSERT_TRUE(command->IsCompleted());
    Module* module = controller->Container().TryGetModule("ShopModule");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->Context(), nullptr);
    EXPECT_TRUE(module->Context()->IsObjectContext());
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Inactive);

    controller->UnloadModule(*module);
    engine.RunFrames(1);
    EXPECT_EQ(controller->Container().TryGetModule("ShopModule"), nullptr);
    // The check goes through the reference stored in the config, because SetModuleRef was handed a
    // temporary.
    EXPECT_FALSE(config->ModuleRef()->IsValid()) << "the template's load is released";
}

TEST(LoadingModuleConfigTest, ReadsItsContentForm) {
    // The factory creates assets by type name, so the types have to be registered before Create is
    // called.
    LoaderConfigs::RegisterAssetTypes();
    // Load mode 6 must turn on both LoadOnStart and UnloadOnHide. The scenes come in two forms: an
    // object that names its mode, and a bare string, which gets Additive.
    auto asset = engine::ConfigAssetFactory::Global().Create("LoadingModuleConfig", "ShopConfig", engine::Json::parse(R"({
        "m_name": "ShopModule", "m_loadMode": 6,
        "m_scenes": [ { "m_name": "Shop", "m_mode": "Single" }, "ShopExtras" ],
        "m_moduleRef": "0123456789abcdef0123456789abcdef" })"));
    auto config = std::dynamic_pointer_cast<LoadingModuleConfig>(asset);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Name(), "ShopModule");
    EXPECT_TRUE(config->LoadOnStart());
    EXPECT_TRUE(config->HasMode(LoadingModuleConfig::Mode::UnloadOnHide));
    ASSERT_EQ(config->Scenes().size(), 2u);
    EXPECT_EQ(config->Scenes()[0].m_mode, engine::LoadSceneMode::Single);
    EXPECT_EQ(config->Scenes()[1].m_name, "ShopExtras");
    EXPECT_EQ(config->Scenes()[1].m_mode, engine::LoadSceneMode::Additive);
    EXPECT_TRUE(config->IsAssetRefValid());

    // A config that was never read from content must not load at start and must not claim a usable
    // reference.
    LoadingModuleConfig defaults;
    EXPECT_EQ(defaults.Name(), "ModuleName");
    EXPECT_FALSE(defaults.LoadOnStart());
    EXPECT_FALSE(defaults.IsAssetRefValid());
}

}  // namespace
}  // namespace varno::testing
