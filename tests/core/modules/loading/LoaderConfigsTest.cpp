/*
 * Checks the path from JSON content to container bindings: the loader configuration is read from
 * registered resources, inserted among the project's installers, and then installed. Each test
 * starts from one module configuration with one installer and one bindable config. Resources and
 * the project context are global, so the fixture resets them around every test.
 */
#include "LoadingFixture.h"

#include "core/loading/IAppSubLoader.h"
#include "core/modules/loading/ConfigsInstaller.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/loading/ScriptableModuleInstaller.h"
#include "core/modules/model/User.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"
#include "engine/di/Context.h"

namespace varno::testing {
namespace {

// Binds itself when the loader configuration is installed; its presence in the container is what
// `RecordingInstaller` looks for.
class ShopConfig final : public engine::ConfigAsset, public IBindableConfig {
public:
    void BindSelf(engine::DiContainer& c, const std::shared_ptr<engine::ConfigAsset>& self) override {
        BindConfigAs<ShopConfig>(c, self);
    }
};

// Records the order in which LoaderConfigs drives the module configurations.
class RecordingInstaller final : public ScriptableModuleInstaller {
public:
    // Static because the installer is reached through the resource registry and not created by the
    // test that reads the steps.
    static inline std::vector<std::string>* steps = nullptr;
    void InstallBindings(engine::DiContainer& container) override {
        ScriptableModuleInstaller::InstallBindings(container);
        // The text depends on whether `ShopConfig` is already bound at this moment, so one string
        // records the relative order of configs and installer.
        steps->push_back(std::string("installer ") + (container.HasBinding<ShopConfig>() ? "after configs" : "first"));
    }
};

class LoaderConfigsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Reset();
        // The factory has to know the type names before `Create` can use them.
        LoaderConfigs::RegisterAssetTypes();
        RecordingInstaller::steps = &steps;
        // Assets are registered from the bottom up, each before the one whose JSON mentions it by
        // name: config and installer, then the module configuration, then the loader
        // configuration.
        engine::Resources::Register("ShopConfig", std::make_shared<ShopConfig>());
        engine::Resources::Register("ShopInstaller", std::make_shared<RecordingInstaller>());
        Create("LoadingModuleConfig", "ShopModuleConfig",
               R"({"m_name": "ShopModule", "m_installer": "ShopInstaller", "m_configs": ["ShopConfig"]})");
        Create("LoaderConfigs", "LoaderConfigs",
               R"({"m_configs": ["ShopModuleConfig"], "m_mainModuleConfig": "ShopModuleConfig"})");
    }
    void TearDown() override {
        engine::ProjectContext::Reset();
        engine::Resources::Reset();
    }
    static void Create(const std::string& type, const std::string& name, const char* json) {
        engine::Resources::Register(name, engine::ConfigAssetFactory::Global().Create(type, name, engine::Json::parse(json)));
    }

    engine::Engine engine;
    std::vector<std::string> steps;
};

TEST_F(LoaderConfigsTest, ReadsTheModulesAndTheMainOneFromContent) {
    auto configs = LoaderConfigs::Load();
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->Order(), -50);
    ASSERT_EQ(configs->Configs().size(), 1u);
    // Compares pointers: both JSON fields name the same resource and must give the same object,
    // not two equal copies.
    EXPECT_EQ(configs->MainModuleConfig(), configs->Configs()[0]);
    // The name comes from `m_name`, not from the resource name `ShopModuleConfig`.
    EXPECT_EQ(configs->MainModuleConfig()->Name(), "ShopModule");
}

TEST_F(LoaderConfigsTest, ThePreInstallHookPutsItFirstAndTheGlobalsByOrder) {
    Create("ConfigsInstaller", "ConfigsInstaller", R"({"m_configs": "ShopConfig"})");
    class Late final : public engine::ScriptableObjectInstaller, public IOrder {
    public:
        int Order() const override { return 10; }
        void InstallBindings() override {}
    };
    class Early final : public engine::ScriptableObjectInstaller, public IOrder {
    public:
        int Order() const override { return -100; }
        void InstallBindings() override {}
    };
    auto& context = engine::ProjectContext::Instance();
    auto late = std::make_shared<Late>();
    auto early = std::make_shared<Early>();
    // Handed over in the wrong order on purpose, so the result can be right only if the hook sorts
    // the existing installers too.
    context.SetScriptableObjectInstallers({late, early});

    // Attaches the hook, so it must run before `PreInstall` is invoked.
    LoaderConfigs::ProjectContextRegistration();
    engine::ProjectContext::PreInstall().Invoke(context);

    auto installers = context.ScriptableObjectInstallers();
    // Sorted by order: early at -100, the loader configuration at -50, the globals at 0 and late
    // at 10.
    ASSERT_EQ(installers.size(), 4u);
    EXPECT_EQ(installers[0], early);
    EXPECT_NE(std::dynamic_pointer_cast<LoaderConfigs>(installers[1]), nullptr);
    // The globals (order 0) go between the loader configuration and the later installer.
    EXPECT_NE(std::dynamic_pointer_cast<ConfigsInstaller>(installers[2]), nullptr);
    EXPECT_EQ(installers[3], late);
}

TEST_F(LoaderConfigsTest, InstallingBindsTheRegistryConfigsInstallersAndTheMetaBindings) {
    auto configs = LoaderConfigs::Load();
    engine::DiContainer app;
    // This test has no module fixture, so the signal bus, the commands factory and the two
    // operation factories that the fixture would supply are bound by hand, before the
    // configuration is installed.
    engine::SignalBusInstaller::Install(app);
    app.Bind<MacroCommandsFactory>().AsSingle();
    FakeShowFactory showFactory;
    FakeHideFactory hideFactory;
    app.Bind<IShowModuleOperationFactory>().FromInstance(showFactory);
    app.Bind<IHideModuleOperationFactory>().FromInstance(hideFactory);
    configs->SetContainer(app);
    configs->InstallBindings();

    EXPECT_EQ(steps, std::vector<std::string>{"installer after configs"});
    EXPECT_EQ(&app.Resolve<LoaderConfigs>(), configs.get());
    // The registry bound on its own must be the controller's registry; two separate ones would let
    // look-ups miss modules that the controller knows.
    EXPECT_EQ(&app.Resolve<ModulesContainer>(), &app.Resolve<ModulesController>().Container());
    EXPECT_NE(app.TryResolve<ShopConfig>(), nullptr);
    // `ShopConfig` is reachable both by its own type and as a `ConfigAsset`, and it is bound there
    // only once.
    EXPECT_EQ(app.ResolveAll<engine::ConfigAsset>().size(), 1u);
    EXPECT_TRUE(app.HasBinding<User>());
    EXPECT_TRUE(app.HasBinding<IAppSubLoader>());
    EXPECT_TRUE(app.HasBinding<LoadModuleByConfigCommand::Factory>());
    EXPECT_TRUE(app.Resolve<engine::SignalBus>().IsDeclared<ShowModuleSignal>());
    EXPECT_TRUE(app.Resolve<engine::SignalBus>().IsDeclared<HideModuleSignal>());
}

}  // namespace
}  // namespace varno::testing
