/*
 * Checks that HideLoadingOperation succeeds in three situations: the loading panel is up but its
 * visual is not, the visual is already showing, and there is no loading panel. The tests drive the
 * engine frame by frame until a condition holds, since showing, hiding and the operation itself
 * can take several frames.
 */
#include "../../ui/FrameworkPanelsFixture.h"
#include "core/modules/operations/HideLoadingOperation.h"

#include "core/ui/FrameworkPanelTemplates.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

// The real panel manager with the framework's own panels, loading panel included.
class HideLoadingOperationTest : public ui_test::FrameworkPanelsFixture {
protected:
    // The condition is tested before each tick, so one that already holds costs no frame. The
    // frame limit turns a wait that never ends into a failed assertion.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine.Tick();
        ASSERT_TRUE(done());
    }
    LoadingPanel* ShowLoading() {
        auto command = ui->ShowPanel<LoadingPanel>(nullptr);
        RunUntil([&] { return command->IsCompleted(); });
        return ui->TryGetPanel<LoadingPanel>();
    }
    bool RunOperation() {
        auto op = std::make_shared<HideLoadingOperation>(container.Resolve<UILoadingAwaiter>(), *ui);
        bool result = false;
        // Subscribed before Execute, so a completion inside that call is not missed.
        op->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
        op->Execute();
        RunUntil([&] { return op->IsCompleted(); });
        return result;
    }

    engine::LogCapture log;
};

TEST_F(HideLoadingOperationTest, QuickLoadingGoesWithoutItsVisual) {
    int visualShown = 0;
    container.Resolve<UILoadingAwaiter>().LoadingVisualShow.Subscribe([&] { ++visualShown; });
    ASSERT_NE(ShowLoading(), nullptr);
    EXPECT_TRUE(RunOperation());
    // The operation may complete before the panel is gone, so its removal is awaited separately.
    RunUntil([&] { return ui->TryGetPanel<LoadingPanel>() == nullptr; });
    EXPECT_EQ(visualShown, 0);
}

TEST_F(HideLoadingOperationTest, WaitsUntilTheVisualMayGo) {
    auto* panel = ShowLoading();
    ASSERT_NE(panel, nullptr);
    RunUntil([&] { return panel->ShowLoading(); });
    // Once the visual is up it may not go at once. The operation has to outlast this state, which
    // is why the value must be true when it returns.
    EXPECT_FALSE(panel->CanHideValue());
    EXPECT_TRUE(RunOperation());
    EXPECT_TRUE(panel->CanHideValue());
    RunUntil([&] { return ui->TryGetPanel<LoadingPanel>() == nullptr; });
}

TEST_F(HideLoadingOperationTest, WithoutALoadingPanelCompletesAtOnce) {
    EXPECT_TRUE(RunOperation());
    EXPECT_EQ(ui->TryGetPanel<LoadingPanel>(), nullptr);
}

}  // namespace
}  // namespace varno
