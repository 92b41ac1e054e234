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
#include "engine/time/Engine.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

// The real panel manager with the framework's own panels, loading panel included.
class HideLoadingOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameworkPanelTemplates::Register(engine.Get<engine::TemplateRegistry>());
        std::vector<engine::CatalogIssue> issues;
        auto catalog = engine::Catalog::FromFile(engine::ContentPath("catalog.json"), &issues);
        ASSERT_TRUE(issues.empty());
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        engine::SignalBusInstaller::Install(container);
        UIInstaller::Install(container);
        container.FinishInstalling();
        root = engine::GameObject::Create("UI");
        ui = &root->AddComponent<UIManager>();
        ui->Setup(&container, &container.Resolve<engine::SignalBus>(), nullptr);
    }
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
        op->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
        op->Execute();
        RunUntil([&] { return op->IsCompleted(); });
        return result;
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::DiContainer container;
    engine::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(HideLoadingOperationTest, QuickLoadingGoesWithoutItsVisual) {
    int visualShown = 0;
    container.Resolve<UILoadingAwaiter>().LoadingVisualShow.Subscribe([&] { ++visualShown; });
    ASSERT_NE(ShowLoading(), nullptr);
    EXPECT_TRUE(RunOperation());
    RunUntil([&] { return ui->TryGetPanel<LoadingPanel>() == nullptr; });
    EXPECT_EQ(visualShown, 0);
}

TEST_F(HideLoadingOperationTest, WaitsUntilTheVisualMayGo) {
    auto* panel = ShowLoading();
    ASSERT_NE(panel, nullptr);
    RunUntil([&] { return panel->ShowLoading(); });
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
