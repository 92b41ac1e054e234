#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> journal;

// A service that writes its life-cycle steps to the journal.
template <int N>
struct Service : IInitializable, IDisposableService {
    using Interfaces = std::tuple<IInitializable, IDisposableService>;
    Service() { journal.push_back("make " + std::to_string(N)); }
    ~Service() override { journal.push_back("free " + std::to_string(N)); }
    void Initialize() override { journal.push_back("init " + std::to_string(N)); }
    void Dispose() override { journal.push_back("dispose " + std::to_string(N)); }
};

struct Failing : IInitializable {
    using Interfaces = std::tuple<IInitializable>;
    void Initialize() override { throw std::runtime_error("no network"); }
};

struct Queued {
    void Inject(DiContainer&) { journal.push_back("inject queued"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, InitialisesInExecutionOrderAndDisposesInReverse) {
    {
        DiContainer c;
        c.BindExecutionOrder<Service<3>>(5);
        c.BindExecutionOrder<Service<4>>(-1);
        c.BindInterfacesTo<Service<1>>().AsSingle();  // order 0, bound first
        c.BindInterfacesTo<Service<3>>().AsSingle();
        c.BindInterfacesTo<Service<2>>().AsSingle();  // order 0, bound after 1
        c.BindInterfacesTo<Service<4>>().AsSingle();
        c.FinishInstalling();
        std::vector<std::string> inits;
        for (auto& line : journal)
            if (line.rfind("init", 0) == 0) inits.push_back(line);
        EXPECT_THAT(inits, ElementsAre("init 4", "init 1", "init 2", "init 3"));
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("dispose 3", "dispose 2", "dispose 1", "dispose 4",  //
                                     "free 3", "free 2", "free 1", "free 4"));
}

TEST_F(LifecycleTest, FinishingMakesEagerObjectsThenInjectsTheQueueThenInitialises) {
    DiContainer c;
    Queued queued;
    c.BindInterfacesTo<Service<1>>().AsSingle();
    c.Bind<Service<2>>().AsSingle().NonLazy();  // eager, but not bound as an initialisable
    c.QueueForInject(queued);
    c.FinishInstalling();
    EXPECT_THAT(journal, ElementsAre("make 2", "inject queued", "make 1", "init 1"));
    EXPECT_TRUE(c.IsInstalled());
}

TEST_F(LifecycleTest, OneServiceAppearingUnderTwoStatementsStartsAndStopsOnce) {
    {
        DiContainer c;
        c.Bind<IInitializable, Service<1>>().To<Service<1>>().AsSingle();
        c.Bind<IInitializable, IDisposableService>().To<Service<1>>().AsSingle();
        c.FinishInstalling();
    }
    EXPECT_THAT(journal, ElementsAre("make 1", "init 1", "dispose 1", "free 1"));
}

TEST_F(LifecycleTest, AFailingInitializeIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    DiContainer c;
    c.BindInterfacesTo<Failing>().AsSingle();
    c.BindInterfacesTo<Service<1>>().AsSingle();
    c.FinishInstalling();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Initialize of (anonymous namespace)::Failing: no network"));
    EXPECT_THAT(journal, ElementsAre("make 1", "init 1"));
}

TEST_F(LifecycleTest, ChildrenAreDisposedFirstAndServicesNeverMadeAreNotMadeForDisposal) {
    DiContainer parent;
    parent.BindInterfacesTo<Service<1>>().AsSingle();
    parent.FinishInstalling();
    auto child = parent.CreateSubContainer();
    child->BindInterfacesTo<Service<2>>().AsSingle();
    child->BindInterfacesTo<Service<3>>().AsCached();
    child->FinishInstalling();
    child->BindInterfacesTo<Service<4>>().AsSingle();  // bound after finishing, never resolved
    journal.clear();

    parent.Dispose();
    EXPECT_THAT(journal, ElementsAre("dispose 3", "dispose 2", "free 3", "free 2", "dispose 1", "free 1"));
    EXPECT_TRUE(child->IsDisposed());
    parent.Dispose();  // a second time does nothing
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(LifecycleTest, ObjectsBoundByReferenceAreNotReleasedSharedOnesAreLetGo) {
    Service<1> mine;
    auto shared = std::make_shared<Service<2>>();
    std::weak_ptr<Service<2>> watch = shared;
    {
        DiContainer c;
        c.Bind<IDisposableService>().FromInstance(mine);
        c.Bind<IDisposableService>().FromInstance(shared);
        shared.reset();
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("dispose 2", "dispose 1", "free 2"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(LifecycleTest, TransientsHandedOutByReferenceLiveAsLongAsTheContainer) {
    {
        DiContainer c;
        c.Bind<Service<1>>();
        auto* a = &c.Resolve<Service<1>>();
        auto* b = &c.Resolve<Service<1>>();
        EXPECT_NE(a, b);
        EXPECT_THAT(journal, ElementsAre("make 1", "make 1"));
    }
    EXPECT_THAT(journal, ElementsAre("make 1", "make 1", "free 1", "free 1"));
}
