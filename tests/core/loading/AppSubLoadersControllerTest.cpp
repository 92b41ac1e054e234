/*
 * Checks how the sub-loaders controller joins several sub-loaders into one command and one
 * progress value. GetLoader collects the sub-loaders that have a command into a parallel macro and
 * starts following their progress, before anything is executed; the value is the mean over those
 * followed. Execute then runs them together, and Dispose ends the following while keeping the last
 * value. The last test gets the controller and its sub-loader through the container.
 */
#include "core/loading/AppSubLoadersController.h"

#include "LoadingTestDoubles.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace varno;
using varno::engine::DiContainer;
using varno::engine::Engine;
using varno::testing::TestSubLoader;
using ::testing::ElementsAre;

namespace {

// Holds what the tests share: an engine, the factory the controllers build their macro with, and
// the progress values heard so far.
struct SubLoadersFixture : ::testing::Test {
    Engine engine;
    MacroCommandsFactory factory;
    std::vector<float> heard;

    // The false keeps the current value from being sent on subscribing, so the list holds changes
    // alone. Callers keep the returned handle for the length of the test.
    engine::Subscription Listen(AppSubLoadersController& controller) {
        return controller.LoadingProgress().Subscribe([this](const float& v) { heard.push_back(v); }, false);
    }
};

}  // namespace

TEST_F(SubLoadersFixture, NoSubLoadersCompleteAtOnceWithProgressZero) {
    AppSubLoadersController controller(factory, {});
    auto listening = Listen(controller);
    auto loader = controller.GetLoader();
    loader->Execute();
    EXPECT_TRUE(loader->IsCompleted());
    // Progress stays at 0 although the loader is done: with nothing to average, completion must
    // not be read from this value.
    EXPECT_EQ(controller.LoadingProgress().Value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SubLoadersFixture, CombinedProgressIsTheMeanRecomputedAsEachIsAdded) {
    TestSubLoader half, full;
    half.SetProgress(0.5f);
    full.SetProgress(1.0f);
    AppSubLoadersController controller(factory, {&half, &full});
    auto listening = Listen(controller);

    // Following starts here and not in Execute, so the steps are heard while the loader is still
    // unused.
    auto loader = controller.GetLoader();
    // 0.5 over one sub-loader, then (0.5 + 1.0) / 2 once the second is added.
    EXPECT_THAT(heard, ElementsAre(0.5f, 0.75f));
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.75f);

    // A change after GetLoader is followed too: (1.0 + 1.0) / 2 = 1.0.
    half.SetProgress(1.0f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 1.0f);
}

TEST_F(SubLoadersFixture, RunsEverySubLoaderInParallelAndSkipsThoseWithoutACommand) {
    // Passing false gives a sub-loader without a command.
    TestSubLoader first, idle(false), second;
    idle.SetProgress(0.9f);  // not followed: it has nothing to run
    first.SetProgress(0.2f);
    AppSubLoadersController controller(factory, {&first, &idle, &second});

    auto loader = controller.GetLoader();
    loader->Execute();
    EXPECT_EQ(first.executions, 1);
    EXPECT_EQ(second.executions, 1);
    // (0.2 + 0) / 2 = 0.1; counting the idle one would give (0.2 + 0.9 + 0) / 3, about 0.37.
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.1f);

    first.Finish();
    // One of two is done, and the parallel macro waits for the other.
    EXPECT_FALSE(loader->IsCompleted());
    second.Finish();
    EXPECT_TRUE(loader->IsCompleted());
}

TEST_F(SubLoadersFixture, DisposeStopsFollowingTheSubLoaders) {
    TestSubLoader subLoader;
    AppSubLoadersController controller(factory, {&subLoader});
    // The returned command is dropped, yet progress is followed, since the controller does the
    // following.
    controller.GetLoader();
    subLoader.SetProgress(0.4f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.4f);

    controller.Dispose();
    subLoader.SetProgress(0.8f);
    // The value stays at 0.4 instead of going back to 0 or moving on to 0.8.
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.4f);

    // A later loader follows afresh, over the sub-loaders it holds only.
    controller.GetLoader();
    // 0.8 over one sub-loader; an entry left over from the first loader would make it 0.8 / 2 =
    // 0.4.
    EXPECT_FLOAT_EQ(controller.LoadingProgress().Value(), 0.8f);
}

TEST_F(SubLoadersFixture, ContainerSuppliesTheSubLoaders) {
    DiContainer container;
    container.Bind<MacroCommandsFactory>().AsSingle();
    auto subLoader = std::make_shared<TestSubLoader>();
    container.Bind<IAppSubLoader>().FromInstance(subLoader);
    container.Bind<AppSubLoadersController>().AsSingle();
    // The bindings are closed before anything is resolved.
    container.FinishInstalling();

    auto& controller = container.Resolve<AppSubLoadersController>();
    ASSERT_EQ(controller.AppSubLoaders().size(), 1u);
    auto loader = controller.GetLoader();
    loader->Execute();
    EXPECT_EQ(subLoader->executions, 1);
    subLoader->Finish();
    EXPECT_TRUE(loader->IsCompleted());
}
