/*
 * Checks the loading of the core loader's configuration and the installing of the object templates
 * it lists. The fixture writes JSON resources to a folder of its own and points Resources at it,
 * so that Load reads the test's content. Template tests register a template whose object has an
 * installer and a consumer component, install it into a container and finish installing, which is
 * when the consumer gets its value. Resources and the journal are shared by the whole process, so
 * tests reset or clear them around their use.
 */
#include "core/loading/CoreLoaderConfigs.h"

#include "core/loading/InstallerComponent.h"
#include "core/loading/InstallerObjectTemplate.h"
#include "core/loading/LoadingLogoConfig.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace varno;
using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

// Reads resources from a folder of the test's own.
struct ContentFixture : ::testing::Test {
    // Built from the run's seed and the test's name, so two tests of one run do not share a
    // folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("loading-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        std::filesystem::create_directories(root / "resources");
        // Clears resources kept from earlier tests before this test's folder becomes the root.
        Resources::Reset();
        Resources::SetContentRoot(root);
    }
    void TearDown() override {
        // Lets go of the resources and the root before the folder behind them is deleted.
        Resources::Reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before a Load follows.
        std::ofstream(root / "resources" / (name + ".json")) << text;
    }
};

// Outlives single tests, so a test that compares it must clear it first.
std::vector<std::string> journal;

class BindingInstaller : public InstallerComponent {
public:
    void InstallBindings() override {
        journal.push_back("install " + name());
        // Binds the object's name under an id, the value the consumer next to it asks for.
        Container().BindInstance(name()).WithId("installed");
    }
};

// Needs the container only once everything is bound.
class Consumer : public Behaviour {
public:
    // Would find no "installed" value if it ran before the installer on the same object had bound
    // it.
    void Inject(DiContainer& container) override { installed = container.ResolveId<std::string>("installed"); }
    std::string installed;
};

// Describes an object with both components; m_order is set only when an order is given, so a
// template without one can be told from order 0.
ObjectTemplate InstallerTemplate(std::string name, std::optional<int> order) {
    ObjectTemplate t;
    t.name = name;
    if (order) t.values["m_order"] = *order;
    t.build = [](const ObjectTemplate& self, Transform* parent) {
        GameObject* root = GameObject::Create(self.name, parent);
        root->AddComponent<BindingInstaller>();
        root->AddComponent<Consumer>();
        return root;
    };
    return t;
}

}  // namespace

TEST_F(ContentFixture, ReadsTheInstallerTemplatesByNameWithOptionalOrder) {
    Engine engine;
    // Registered before Load, so that the plain "Analytics" entry has a template to take its order
    // from.
    engine.Get<TemplateRegistry>().Register(InstallerTemplate("Analytics", -100));
    Write("CoreLoaderConfigs", R"({ "$type": "CoreLoaderConfigs",
        "m_prefabInstallers": ["Analytics", { "name": "Audio", "order": 7 }, "Missing"] })");

    auto configs = CoreLoaderConfigs::Load();
    ASSERT_TRUE(configs);
    EXPECT_EQ(configs->Order(), -100);
    const auto& installers = configs->PrefabInstallers();
    ASSERT_EQ(installers.size(), 3u);
    EXPECT_EQ(installers[0]->Name(), "Analytics");
    EXPECT_EQ(installers[0]->Order(), -100);  // from the registered template
    EXPECT_EQ(installers[1]->Order(), 7);     // given in the list
    // No such template is registered and the list gives no order; the entry is kept all the same,
    // with an empty order.
    EXPECT_EQ(installers[2]->Order(), std::nullopt);
    EXPECT_EQ(CoreLoaderConfigs::Load(), configs);  // one instance per resource
}

TEST_F(ContentFixture, MissingOrDamagedConfigsAreReportedAsNone) {
    LogCapture log;
    EXPECT_EQ(CoreLoaderConfigs::Load(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'CoreLoaderConfigs' not found"));

    // The entry has an order but no name, and that one bad entry makes the whole configuration
    // fail to load.
    Write("CoreLoaderConfigs", R"({ "$type": "CoreLoaderConfigs", "m_prefabInstallers": [{ "order": 1 }] })");
    Resources::Reset();
    // Set again after the reset, so the next Load reads this test's folder.
    Resources::SetContentRoot(root);
    EXPECT_EQ(CoreLoaderConfigs::Load(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names no template"));
}

TEST_F(ContentFixture, InstallingBindsTheAssetItself) {
    Write("CoreLoaderConfigs", R"({ "$type": "CoreLoaderConfigs" })");
    auto configs = CoreLoaderConfigs::Load();
    ASSERT_TRUE(configs);
    DiContainer container;
    container.Install(*configs);
    // Compares addresses: the container must give out the loaded asset itself and not a copy.
    EXPECT_EQ(&container.Resolve<CoreLoaderConfigs>(), configs.get());
}

// Runs without the fixture and sets no content root, so it reads the content that Resources finds
// by default.
TEST(ShippedContent, CoreLoaderConfigsAndTheBrandFlagLoad) {
    Resources::Reset();
    auto configs = CoreLoaderConfigs::Load();
    ASSERT_TRUE(configs);
    EXPECT_EQ(configs->Order(), -100);
    auto logo = LoadingLogoConfig::Load();
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->UseTolvexLoadings());  // the game ships with the publisher's splash
    Resources::Reset();
}

TEST(InstallerObjectTemplate, InstallsItsInstallerComponentsAndInjectsTheRestAfterInstalling) {
    journal.clear();
    Engine engine;
    auto& scenes = engine.Get<SceneManager>();
    // Build indices follow the order of registration: Start is 0 and Game is 1.
    scenes.RegisterBuildScene("Start", [](Scene&) {});
    scenes.RegisterBuildScene("Game", [](Scene&) {});
    scenes.LoadScene(0);
    engine.Get<TemplateRegistry>().Register(InstallerTemplate("Services", std::nullopt));

    DiContainer container;
    InstallerObjectTemplate installerTemplate("Services");
    EXPECT_EQ(installerTemplate.Order(), std::nullopt);
    container.Install(installerTemplate);
    // The installer component runs during Install, before installing is finished.
    EXPECT_THAT(journal, ElementsAre("install Services"));
    // After this the remaining components can be injected, as all bindings exist.
    container.FinishInstalling();

    scenes.LoadScene(1);  // single mode: the start scene goes, the services stay
    engine.Tick();
    GameObject* services = GameObject::Find("Services");
    ASSERT_NE(services, nullptr);
    // The consumer holds the bound name, so it was injected after the installer next to it had
    // run.
    EXPECT_EQ(services->GetComponent<Consumer>()->installed, "Services");
}

TEST(InstallerObjectTemplate, AnUnknownTemplateInstallsNothing) {
    Engine engine;
    DiContainer container;
    LogCapture log;
    // Making a template for an unknown name raises nothing; the error comes with installing.
    InstallerObjectTemplate installerTemplate("Nowhere");
    container.Install(installerTemplate);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' is not registered"));
}

TEST(InstallerObjectTemplate, SortsByOrderWithNoneAsZero) {
    std::vector<std::shared_ptr<IInstallerTemplate>> templates{
        std::make_shared<InstallerObjectTemplate>("none"), std::make_shared<InstallerObjectTemplate>("late", 5),
        nullptr, std::make_shared<InstallerObjectTemplate>("first", -100)};
    SortInstallerTemplates(templates);
    // The null entry is kept. It and "none" both count as 0 between -100 and 5, so the checks look
    // at the two ends only.
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_EQ(templates.front()->Name(), "first");
    EXPECT_EQ(templates.back()->Name(), "late");
}
