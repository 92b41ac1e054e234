/*
 * Checks how a context installs itself and how the one project context relates to others. The fake
 * installers append their names to a shared journal as they run, so comparing the journal with an
 * expected list proves the order of the steps. A test fills a context's installer lists, calls
 * Install, then resolves from its container to see what was bound and where. Hooks and bindings
 * must be in place before Install, because that call consumes them. The project context is global,
 * so the fixture resets it around the tests.
 */
#include "engine/di/Context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> journal;

class NamedInstaller : public Installer {
public:
    explicit NamedInstaller(std::string name) : m_name(std::move(name)) {}
    void InstallBindings() override {
        journal.push_back(m_name);
        // The name serves as both value and id, so a test can ask a container for that id and
        // learn whether this installer ran against it. Container() throws when no container was
        // given, but only after the name has reached the journal.
        Container().BindInstance(m_name).WithId(m_name);
    }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

class AssetInstaller : public ScriptableObjectInstaller {
public:
    AssetInstaller(std::string name, int order) : m_name(std::move(name)), m_order(order) {}
    void InstallBindings() override { journal.push_back(m_name); }
    int Order() const { return m_order; }

private:
    std::string m_name;
    int m_order;
};

class FakeTemplate : public IInstallerTemplate {
public:
    FakeTemplate(std::string name, std::optional<int> order) : m_name(std::move(name)), m_order(order) {}
    std::string Name() const override { return m_name; }
    std::optional<int> Order() const override { return m_order; }
    void InstallInto(DiContainer&) override { journal.push_back(m_name); }

private:
    std::string m_name;
    std::optional<int> m_order;
};

// An installer that installs another, with constructor arguments.
class OuterInstaller : public Installer {
public:
    void InstallBindings() override {
        journal.push_back("outer");
        // The nested installer runs inside this call, which is why "inner" follows "outer"
        // directly and comes before the asset installers. The argument goes to the NamedInstaller
        // constructor.
        Container().Install<NamedInstaller>("inner");
    }
};

struct Eager {
    Eager() { journal.push_back("eager"); }
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // Drops both the instance and its PreInstall subscriptions. Hooks here may capture test
        // locals by reference, so one that lived on into another test would write to a dead
        // variable.
        ProjectContext::Reset();
    }
    void TearDown() override { ProjectContext::Reset(); }
};

}  // namespace

TEST_F(ContextTest, InstallsPlainThenAssetThenTemplateInstallersThenFinishes) {
    Context context;
    context.SetNormalInstallers({std::make_shared<NamedInstaller>("plain"), std::make_shared<OuterInstaller>()});
    context.SetScriptableObjectInstallers({std::make_shared<AssetInstaller>("asset", 0)});
    context.SetInstallerTemplates({std::make_shared<FakeTemplate>("template", std::nullopt)});
    // Bound before Install, yet "eager" comes last in the journal: NonLazy objects are made when
    // installing finishes, after the three lists have run.
    context.Container().Bind<Eager>().AsSingle().NonLazy();

    context.Install();
    EXPECT_THAT(journal, ElementsAre("plain", "outer", "inner", "asset", "template", "eager"));
    EXPECT_TRUE(context.Container().IsInstalled());
    EXPECT_EQ(context.Container().ResolveId<std::string>("inner"), "inner");
    EXPECT_EQ(&context.Container().Resolve<Context>(), &context);
    // A context installs once; a second call throws instead of running the installers again.
    EXPECT_THROW(context.Install(), DiException);
}

TEST_F(ContextTest, PreInstallHookReordersTheThreeListsOfTheProjectContext) {
    ProjectContext::PreInstall().Subscribe([](ProjectContext& project) {
        auto plain = project.NormalInstallers();
        plain.insert(plain.begin(), std::make_shared<NamedInstaller>("loading"));
        // Inserted at the front after "loading", so it ends up ahead of it: scene, then loading
        // scene, then core loading scene.
        plain.insert(plain.begin(), std::make_shared<NamedInstaller>("core"));
        project.SetNormalInstallers(plain);

        auto assets = project.ScriptableObjectInstallers();
        assets.push_back(std::make_shared<AssetInstaller>("core-configs", -100));
        // The unchecked cast holds because this test puts nothing but AssetInstaller objects in
        // the list. Order -100 sorts before -50, so the asset appended last runs first.
        std::sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
            return static_cast<AssetInstaller&>(*a).Order() < static_cast<AssetInstaller&>(*b).Order();
        });
        project.SetScriptableObjectInstallers(assets);

        auto templates = project.InstallerTemplates();
        // A template without an order counts as 0, so "analytics" at -100 moves ahead of "mopub".
        // The stable sort keeps templates of equal order as they were listed.
        std::stable_sort(templates.begin(), templates.end(),
                         [](const auto& a, const auto& b) { return a->Order().value_or(0) < b->Order().value_or(0); });
        project.SetInstallerTemplates(templates);
    });

    ProjectContext& project = ProjectContext::Instance();
    // These setters replace whole lists after the hook was subscribed. The names the hook adds
    // survive only because it runs within Install, not when the instance is created.
    project.SetNormalInstallers({std::make_shared<NamedInstaller>("scene")});
    project.SetScriptableObjectInstallers({std::make_shared<AssetInstaller>("module-configs", -50)});
    project.SetInstallerTemplates(
        {std::make_shared<FakeTemplate>("mopub", std::nullopt), std::make_shared<FakeTemplate>("analytics", -100)});
    project.Install();

    EXPECT_THAT(journal, ElementsAre("core", "loading", "scene", "core-configs", "module-configs", "analytics", "mopub"));
    EXPECT_EQ(&project.Container().Resolve<ProjectContext>(), &project);
}

TEST_F(ContextTest, ResetStartsTheApplicationAfresh) {
    int hooks = 0;
    ProjectContext::PreInstall().Subscribe([&](ProjectContext&) { ++hooks; });
    ProjectContext::Instance().Container().Bind<Eager>().AsSingle();
    ProjectContext::Instance().Install();
    EXPECT_EQ(hooks, 1);

    ProjectContext::Reset();
    EXPECT_FALSE(ProjectContext::HasInstance());
    // Taken anew after Reset, since references to the earlier instance no longer point to a live
    // object.
    ProjectContext& fresh = ProjectContext::Instance();
    EXPECT_FALSE(fresh.IsInstalled());
    EXPECT_FALSE(fresh.Container().HasBinding<Eager>());
    fresh.Install();
    EXPECT_EQ(hooks, 1);  // the hook went with the old run
}

TEST_F(ContextTest, ModuleContextIsASubContainerOfTheProjectWithItsOwnInstallers) {
    ProjectContext& project = ProjectContext::Instance();
    project.SetNormalInstallers({std::make_shared<NamedInstaller>("app")});
    project.Install();

    {
        // The module's container has the project's as its parent, so the block ends the module
        // first while the parent is still alive.
        Context module(&project.Container());
        module.SetNormalInstallers({std::make_shared<NamedInstaller>("module")});
        module.Install();
        DiContainer& c = module.Container();
        EXPECT_EQ(c.ResolveId<std::string>("app"), "app");
        EXPECT_EQ(c.ResolveId<std::string>("module"), "module");
        EXPECT_EQ(&c.Resolve<Context>(), &module);  // the nearest context
        // Lookup goes from child to parent, not back: the module sees "app", but the project does
        // not see "module".
        EXPECT_FALSE(project.Container().HasBindingId<std::string>("module"));
    }
    EXPECT_EQ(&project.Container().Resolve<Context>(), &project);
}

TEST_F(ContextTest, InstallerWithoutContainerSaysSo) {
    NamedInstaller loose("loose");
    EXPECT_FALSE(loose.HasContainer());
    // Called directly, without a context to supply a container, so the Container() call inside
    // throws.
    EXPECT_THROW(loose.InstallBindings(), DiException);
}
