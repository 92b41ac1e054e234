/*
 * Pins down the order in which a container makes, injects, initialises, disposes and frees its
 * objects, and what happens when a step fails. Numbered services write a line to the journal at
 * each step, and the tests compare the lines with an expected sequence. FinishInstalling drives
 * the start: eager objects, then queued injections, then initialisation. Dispose or the
 * container's destructor drives the end. Tests interested in the end alone clear the journal just
 * before it.
 */
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <string>
#include <vector>

using namespace varno::engine;
using ::testing::ElementsAre;

namespace {

// The unnamed namespace keeps this variable apart from the journal in ContextTest.cpp, so both
// files can be linked into one program.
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

// Never bound: the tests make it themselves and hand it over with QueueForInject, so the container
// only injects it.
struct Queued {
    void Inject(DiContainer&) { journal.push_back("inject queued"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Cleared at the start because locals of an earlier test can still write "free" lines after
    // its last check.
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, InitialisesInExecutionOrderAndDisposesInReverse) {
    {
        DiContainer c;
        // Orders may be declared before the bindings they concern. Sorting gives 4 at -1, then 1
        // and 2 at the default 0 in binding order, then 3 at 5.
        c.BindExecutionOrder<Service<3>>(5);
        c.BindExecutionOrder<Service<4>>(-1);
        c.BindInterfacesTo<Service<1>>().AsSingle();  // order 0, bound first
        c.BindInterfacesTo<Service<3>>().AsSingle();
        c.BindInterfacesTo<Service<2>>().AsSingle();  // order 0, bound after 1
        c.BindInterfacesTo<Service<4>>().AsSingle();
        c.FinishInstalling();
        std::vector<std::string> inits;
        // Initialising also makes the services, so "make" lines are in the journal too; the prefix
        // test keeps just the "init" ones.
        for (auto& line : journal)
            if (line.rfind("init", 0) == 0) inits.push_back(line);
        EXPECT_THAT(inits, ElementsAre("init 4", "init 1", "init 2", "init 3"));
        journal.clear();
    }
    // All Dispose calls come before the first destructor, so a service can still reach another one
    // while it is being disposed.
    EXPECT_THAT(journal, ElementsAre("dispose 3", "dispose 2", "dispose 1", "dispose 4",  //
                                     "free 3", "free 2", "free 1", "free 4"));
}

TEST_F(LifecycleTest, FinishingMakesEagerObjectsThenInjectsTheQueueThenInitialises) {
    DiContainer c;
    auto queued = std::make_shared<Queued>();
    c.BindInterfacesTo<Service<1>>().AsSingle();
    c.Bind<Service<2>>().AsSingle().NonLazy();  // eager, but not bound as an initialisable
    c.QueueForInject(queued);
    c.FinishInstalling();
    // Service 1 is lazy and is first made when the initialisables are collected, hence "make 1"
    // after the injection. There is no "init 2", because Service 2 was bound only as itself.
    EXPECT_THAT(journal, ElementsAre("make 2", "inject queued", "make 1", "init 1"));
    EXPECT_TRUE(c.IsInstalled());
}

TEST_F(LifecycleTest, OneServiceAppearingUnderTwoStatementsStartsAndStopsOnce) {
    {
        DiContainer c;
        // Both statements lead to Service<1> as a single, so they share one object. It is found
        // twice as an initialisable but must be started and stopped once.
        c.Bind<IInitializable, Service<1>>().To<Service<1>>().AsSingle();
        c.Bind<IInitializable, IDisposableService>().To<Service<1>>().AsSingle();
        c.FinishInstalling();
    }
    EXPECT_THAT(journal, ElementsAre("make 1", "init 1", "dispose 1", "free 1"));
}

TEST_F(LifecycleTest, AFailingInitializeIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    DiContainer c;
    // Bound first at equal order, so it fails before Service 1 has its turn. The "init 1" line
    // then shows that the exception did not end the loop, and FinishInstalling itself does not
    // throw.
    c.BindInterfacesTo<Failing>().AsSingle();
    c.BindInterfacesTo<Service<1>>().AsSingle();
    c.FinishInstalling();
    // The message contains the full type name, so renaming Failing or moving it out of the unnamed
    // namespace changes the expected text.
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
    // Disposal must not create objects merely to dispose them, so no line for 4 may appear.
    child->BindInterfacesTo<Service<4>>().AsSingle();  // bound after finishing, never resolved
    journal.clear();

    parent.Dispose();
    // The child is finished completely, both disposed and freed, before the parent touches its own
    // service.
    EXPECT_THAT(journal, ElementsAre("dispose 3", "dispose 2", "free 3", "free 2", "dispose 1", "free 1"));
    EXPECT_TRUE(child->IsDisposed());
    parent.Dispose();  // a second time does nothing
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(LifecycleTest, ObjectsBoundByReferenceAreNotReleasedSharedOnesAreLetGo) {
    // Declared before the container so that it outlives it. The container calls Dispose on it but
    // leaves its destruction to this scope.
    Service<1> mine;
    auto shared = std::make_shared<Service<2>>();
    std::weak_ptr<Service<2>> watch = shared;
    {
        DiContainer c;
        c.Bind<IDisposableService>().FromInstance(mine);
        c.Bind<IDisposableService>().FromInstance(shared);
        // Leaves the container holding the last reference, so the "free 2" line and the expired
        // weak_ptr show that it let go. FinishInstalling is not called here, yet the bound objects
        // are still disposed.
        shared.reset();
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("dispose 2", "dispose 1", "free 2"));
    EXPECT_TRUE(watch.expired());
}

// A transient's new object is the caller's: a long run that keeps asking for them does not
// pile them up in the container.
TEST_F(LifecycleTest, TransientsBelongToTheirCallerAndAreFreedWithIt) {
    DiContainer c;
    c.Bind<Service<1>>();
    for (int i = 0; i < 3; ++i) {
        // The last reference goes at the end of each pass, so every "make 1" is followed by its
        // "free 1" before the next object is made.
        std::shared_ptr<Service<1>> made = c.ResolveShared<Service<1>>();
        EXPECT_NE(made, nullptr);
    }
    EXPECT_THAT(journal, ElementsAre("make 1", "free 1", "make 1", "free 1", "make 1", "free 1"));
    EXPECT_THROW(c.Resolve<Service<1>>(), DiException);  // nobody would own it
}

TEST_F(LifecycleTest, TransientsTheContainerMakesForItselfAreKeptAndFreedWithIt) {
    {
        DiContainer c;
        c.Bind<Service<2>>().NonLazy();            // eager
        c.BindInterfacesTo<Service<1>>();          // an initialisable
        c.FinishInstalling();
        EXPECT_THAT(journal, ElementsAre("make 2", "make 1", "init 1"));
        journal.clear();
    }
    // Freed in reverse order of making. No "dispose 1" line appears: this transient is freed
    // without a Dispose call.
    EXPECT_THAT(journal, ElementsAre("free 1", "free 2"));
}

namespace {
struct ThrowsWhenMade {
    ThrowsWhenMade() { throw std::runtime_error("cannot be made"); }
};
struct NeedsTheMissing {
    // Failing is not bound in the container that injects this, so the resolve throws in the middle
    // of the queue.
    void Inject(DiContainer& c) { c.Resolve<Failing>(); }
};
}  // namespace

// An eager object that cannot be made must not leave the container half finished: the
// other steps run, the container is ready, and the failure still reaches the caller.
TEST_F(LifecycleTest, AFailingEagerObjectOrInjectionStillFinishesTheContainer) {
    LogCapture log;
    DiContainer c;
    auto queued = std::make_shared<Queued>();
    auto broken = std::make_shared<NeedsTheMissing>();
    // The broken object precedes a working one, both here and in the queue below, so the working
    // one's journal line proves that the step carried on.
    c.Bind<ThrowsWhenMade>().AsSingle().NonLazy();
    c.Bind<Service<2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<Service<1>>().AsSingle();
    c.QueueForInject(broken);
    c.QueueForInject(queued);
    try {
        c.FinishInstalling();
        // Reached only if FinishInstalling returns normally. The catch below checks that the
        // exception rethrown is the first failure; the later one goes to the log.
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot be made");
    }
    EXPECT_TRUE(c.IsInstalled());
    EXPECT_THAT(journal, ElementsAre("make 2", "inject queued", "make 1", "init 1"));
    // The second failure is not lost behind the first.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Inject of (anonymous namespace)::NeedsTheMissing: Unable to resolve"));

    // Queued afterwards: injected at once, as in any ready container.
    auto late = std::make_shared<Queued>();
    // No second FinishInstalling follows, so the journal line can only come from this call.
    c.QueueForInject(late);
    EXPECT_EQ(journal.back(), "inject queued");
}
