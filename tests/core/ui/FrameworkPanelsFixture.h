/*
 * SetUp registers the panel templates, loads the content catalogue into the asset store, installs
 * the signal bus and the UI bindings into a container, and sets up a UIManager on a root object.
 * Tests derived from the fixture then drive ui and tick engine.
 */
#pragma once
// The real panel manager with the framework's own panels (loading panel and popups),
// made from their content files through the catalogue.
#include "core/ui/FrameworkPanelTemplates.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace varno::ui_test {

class FrameworkPanelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameworkPanelTemplates::Register(engine.Get<engine::TemplateRegistry>());
        std::vector<engine::CatalogIssue> issues;
        auto catalog = engine::Catalog::FromFile(engine::ContentPath("catalog.json"), &issues);
        // A catalogue problem ends SetUp here, and gtest then skips the test body, so ui is not
        // used while null.
        ASSERT_TRUE(issues.empty());
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        engine::SignalBusInstaller::Install(container);
        UIInstaller::Install(container);
        container.FinishInstalling();
        root = engine::GameObject::Create("UI");
        ui = &root->AddComponent<UIManager>();
        ui->Setup(&container, &container.Resolve<engine::SignalBus>(), nullptr);
    }

    // Declared first, so it is built before the container and destroyed after it.
    engine::Engine engine;
    engine::DiContainer container;
    engine::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace varno::ui_test
