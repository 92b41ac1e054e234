/*
 * Drives the core installers through a project context and checks what they bind. The fakes write
 * their names to a shared journal when installed, so a run leaves its installation order there.
 * Registration hooks the core installers into the context and must therefore come before Install,
 * which runs the lists; the container then serves what was bound. The context, the start-up hooks
 * and the resources are static state that the fixture resets around its tests, while the last two
 * tests use a bare container.
 */
#include "core/services/ads/VarnoAdsSimulator.h"
#include "core/services/installers/CoreInstaller.h"
#include "core/services/installers/CoreLoadingInstaller.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/VarnoAnalyticsDummy.h"
#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"
#include "core/loading/AppSubLoadersController.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/loading/WaitersController.h"
#include "core/services/ads/AdsInitedSignal.h"
#include "core/storage/Storage.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace varno;
using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

// Names in the order in which the fakes were installed. It outlives a single test, so the fixture
// empties it in SetUp; leftovers would break the exact ElementsAre match.
std::vector<std::string> journal;

class NamedInstaller : public Installer {
public:
    explicit NamedInstaller(std::string name) : m_name(std::move(name)) {}
    void InstallBindings() override { journal.push_back(m_name); }

private:
    std::string m_name;
};

// States its place through the separate IOrder interface. PlainAsset does not implement that
// interface and is sorted as if its order were 0.
class OrderedAsset : public ScriptableObjectInstaller, public IOrder {
public:
    OrderedAsset(std::string name, int order) : m_name(std::move(name)), m_order(order) {}
    int Order() const override { return m_order; }
    void InstallBindings() override { journal.push_back(m_name); }

private:
    std::string m_name;
    int m_order;
};

class PlainAsset : public ScriptableObjectInstaller {
public:
    void InstallBindings() override { journal.push_back("PlainAsset"); }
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

// A waiter seen by the loading controllers once everything is installed.
class CountingWaiter : public IWaiter {
public:
    std::shared_ptr<AbstractCommand> GetWaiter() override {
        // Counts requests, not executions: it rises as soon as a loader asks for the command, even
        // if that command is never run.
        ++requests;
        // Calls done at once, so the command completes inside Execute and the test needs no update
        // loop.
        return std::make_shared<ActionCommand>([](ActionCommand::CompletionCallback done) { done(true); });
    }
    int requests = 0;
};

struct ProjectContextFixture : ::testing::Test {
    // As a member it is built before SetUp and destroyed after TearDown, so the resets below run
    // while the engine still exists.
    Engine engine;
    void SetUp() override {
        journal.clear();
        ProjectContext::Reset();
        RuntimeInitialize::Reset();
        Resources::Reset();
    }
    void TearDown() override {
        ProjectContext::Reset();
        RuntimeInitialize::Reset();
        Resources::Reset();
    }
};

// Gives one flag per installer, in list order: true if it is a T or derives from it. A null entry
// gives false.
template <typename T>
std::vector<bool> Kinds(const std::vector<std::shared_ptr<Installer>>& installers) {
    std::vector<bool> kinds;
    for (const auto& i : installers) kinds.push_back(dynamic_cast<T*>(i.get()) != nullptr);
    return kinds;
}

}  // namespace

TEST_F(ProjectContextFixture, PreInstallHookPutsTheCoreInstallersFirstAndSortsTheOtherLists) {
    auto configs = std::make_shared<CoreLoaderConfigs>();
    // These join the context's own template Late in one sorted list: -100 first, then the missing
    // order as 0, then 10.
    configs->SetPrefabInstallers({std::make_shared<FakeTemplate>("AudioInstaller", std::nullopt),
                                  std::make_shared<FakeTemplate>("AnalyticsInstaller", -100)});
    // The configs reach the context only by way of this resource, so it has to be registered
    // before Install.
    Resources::Register("CoreLoaderConfigs", configs);

    auto& context = ProjectContext::Instance();
    context.SetNormalInstallers({std::make_shared<NamedInstaller>("Existing")});
    context.SetScriptableObjectInstallers(
        {std::make_shared<PlainAsset>(), std::make_shared<OrderedAsset>("LoaderConfigs", -50)});
    context.SetInstallerTemplates({std::make_shared<FakeTemplate>("Late", 10)});

    // Works in two steps: this call registers a start-up callback, and Run executes it to hook
    // into the context. Both must precede Install.
    CoreLoadingInstaller::RegisterRuntimeInitialize();
    RuntimeInitialize::Run();
    context.Install();

    auto installers = context.NormalInstallers();
    ASSERT_EQ(installers.size(), 3u);
    // The core pair goes in front of Existing: CoreInstaller at index 0, CoreLoadingInstaller at
    // 1, and Existing at 2, where neither cast matches.
    EXPECT_THAT(Kinds<CoreInstaller>(installers), ElementsAre(true, false, false));
    EXPECT_THAT(Kinds<CoreLoadingInstaller>(installers), ElementsAre(false, true, false));

    auto assets = context.ScriptableObjectInstallers();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].get(), configs.get());  // -100, then -50, then none (0)
    EXPECT_NE(dynamic_cast<OrderedAsset*>(assets[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<PlainAsset*>(assets[2].get()), nullptr);

    // The installers ran in the arranged order; the templates sorted with none as 0.
    EXPECT_THAT(journal, ElementsAre("Existing", "LoaderConfigs", "PlainAsset", "AnalyticsInstaller",
                                     "AudioInstaller", "Late"));
    EXPECT_EQ(&context.Container().Resolve<CoreLoaderConfigs>(), configs.get());
}

TEST_F(ProjectContextFixture, RegisteringTwiceHooksOnce) {
    CoreLoadingInstaller::ProjectContextRegistration();
    CoreLoadingInstaller::ProjectContextRegistration();
    auto& context = ProjectContext::Instance();
    context.Install();
    // One hook adds the two core installers and the test sets no normal installer of its own,
    // hence 2.
    EXPECT_EQ(context.NormalInstallers().size(), 2u);
}

TEST_F(ProjectContextFixture, InstalledContextServesTheStartUpControllers) {
    CoreLoadingInstaller::ProjectContextRegistration();
    auto& context = ProjectContext::Instance();
    auto waiter = std::make_shared<CountingWaiter>();
    struct WaiterInstaller : Installer {
        std::shared_ptr<CountingWaiter> waiter;
        void InstallBindings() override { Container().Bind<IWaiter>().FromInstance(waiter); }
    };
    auto waiterInstaller = std::make_shared<WaiterInstaller>();
    waiterInstaller->waiter = waiter;
    context.SetNormalInstallers({waiterInstaller});
    // Starts before Install so that log lines written during installation are captured as well.
    LogCapture log;
    context.Install();
    DiContainer& container = context.Container();

    EXPECT_FALSE(container.ResolveId<bool>("AutoStartWaiters"));
    // Not auto-started: the first request builds the sequence, over the bound waiter.
    EXPECT_EQ(waiter->requests, 0);
    // Asking for the loader already calls GetWaiter and raises requests from 0 to 1; Execute below
    // only runs the command obtained here.
    auto sequence = container.Resolve<IWaitersController>().GetWaitersLoader();
    EXPECT_FALSE(log.Contains("Return existing waiter"));
    EXPECT_EQ(waiter->requests, 1);
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted());

    auto& subLoaders = container.Resolve<AppSubLoadersController>();
    EXPECT_EQ(&container.Resolve<AppSubLoadersController>(), &subLoaders);
    auto loader = subLoaders.GetLoader();
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted());  // no sub-loader bound
}

TEST(CoreInstaller, BindsTheCoreServices) {
    Engine engine;
    DiContainer container;
    container.Install<CoreInstaller>();
    container.FinishInstalling();

    auto& macros = container.Resolve<MacroCommandsFactory>();
    // Equal addresses show one shared instance. The same check follows for storage, analytics and
    // ads, where a second instance would split their state.
    EXPECT_EQ(&container.Resolve<MacroCommandsFactory>(), &macros);
    EXPECT_NE(std::dynamic_pointer_cast<SequenceCommand>(macros.Create(MacroCommandType::Sequence)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ParallelCommand>(macros.Create(MacroCommandType::Parallel)), nullptr);
    EXPECT_TRUE(container.HasBinding<SequenceCommand::Factory>());
    EXPECT_TRUE(container.HasBinding<ParallelCommand::Factory>());
    EXPECT_NE(container.Resolve<ActionCommand::Factory>().Create([](auto) {}), nullptr);

    auto& storage = container.Resolve<IStorage>();
    EXPECT_NE(dynamic_cast<Storage*>(&storage), nullptr);
    EXPECT_EQ(&container.Resolve<IStorage>(), &storage);

    auto& analytics = container.Resolve<IAnalytics>();
    EXPECT_NE(dynamic_cast<VarnoAnalitycsDummy*>(&analytics), nullptr);
    EXPECT_EQ(&container.Resolve<IAnalytics>(), &analytics);

    auto& ads = container.Resolve<IAds>();
    EXPECT_NE(dynamic_cast<VarnoAdsSimulator*>(&ads), nullptr);
    EXPECT_EQ(&container.Resolve<IAds>(), &ads);
}

TEST(CoreInstaller, AdsInitedSignalMayFireWithoutSubscribers) {
    DiContainer container;
    container.Install<CoreInstaller>();
    auto& bus = container.Resolve<SignalBus>();
    ASSERT_TRUE(bus.IsDeclared<AdsInitedSignal>());
    LogCapture log;
    // The signal is declared but nobody listens yet; the empty warning list shows that firing it
    // is accepted quietly.
    bus.Fire(AdsInitedSignal{"MoPub"});
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());

    std::string heard;
    bus.Subscribe<AdsInitedSignal>([&](const AdsInitedSignal& s) { heard = s.AdName; });
    bus.Fire(AdsInitedSignal{"MoPub"});
    EXPECT_EQ(heard, "MoPub");
}
