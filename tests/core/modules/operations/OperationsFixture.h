/*
 * Builds the container in two phases, so that a test can add its own bindings between them. SetUp
 * loads the content catalog and makes the bindings, and Finish closes installation, sets up the
 * panel manager and fetches the controller. Until Finish has run, controller is null. AddModule
 * then makes module content in sub-containers of app, and Run and RunUntil tick the engine, since
 * operations progress with its frames.
 */
#pragma once
// An application container with the module registry, the real module operations and the
// real panel manager with the framework's panels, and helpers that make a module's content
// the way the load commands do.
#include "../framework/ModulesFixture.h"
#include "core/commands/ActionCommand.h"
#include "core/commands/SequenceCommand.h"
#include "core/modules/operations/HideModuleOperation.h"
#include "core/modules/operations/ModuleOperationsInstaller.h"
#include "core/modules/operations/ShowModuleOperation.h"
#include "core/ui/FrameworkPanelTemplates.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/TemplateRegistry.h"

#include <functional>

namespace varno::testing {

class OperationsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameworkPanelTemplates::Register(engine.Get<engine::TemplateRegistry>());
        std::vector<engine::CatalogIssue> issues;
        auto catalog = engine::Catalog::FromFile(engine::ContentPath("catalog.json"), &issues);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a faulty catalog.
        ASSERT_TRUE(issues.empty());
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));

        engine::SignalBusInstaller::Install(app);
        auto& bus = app.Resolve<engine::SignalBus>();
        bus.DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
        bus.DeclareSignal<HideModuleSignal>().OptionalSubscriber();
        UIInstaller::Install(app);
        app.Bind<MacroCommandsFactory>().AsSingle();
        app.Bind<ActionCommand::Factory>().AsSingle();
        app.Bind<SequenceCommand::Factory>().AsSingle();
        uiRoot = engine::GameObject::Create("UI");
        ui = &uiRoot->AddComponent<UIManager>();
        app.Bind<UIManager>().FromInstance(*ui);
        ModuleOperationsInstaller::InstallBindings(app);
        // The installer gets its container first, because InstallBindings takes no argument to
        // tell it where to bind.
        loaderConfigs->SetContainer(app);
        loaderConfigs->InstallBindings();
    }
    void Finish() {
        app.FinishInstalling();
        ui->Setup(&app, &app.Resolve<engine::SignalBus>(), nullptr);
        controller = &app.Resolve<ModulesController>();
    }

    // Creates a root object with the given components and a sub-container of its own. The
    // components are added first, so that the injection queue below finds them.
    template <typename... TParts>
    engine::GameObject& AddModule(const std::string& objectName) {
        auto* root = engine::GameObject::Create(objectName);
        (root->AddComponent<TParts>(), ...);
        auto owned = app.CreateSubContainer();
        // Taken before the move: the context then owns the container, and the reference still
        // points to the same object.
        engine::DiContainer& container = *owned;
        auto& context = root->AddComponent<ModuleContext>(ModuleContext::Kind::Object, std::move(owned));
        container.Bind<ModuleContext>().FromInstance(context);
        RegisterModuleContent(container, {root});
        // Queued after the context and content are bound and before installation finishes. The
        // context itself is on the root, so it is queued too.
        for (auto* component : root->GetComponentsInChildren<engine::Component>(true)) container.QueueForInject(*component);
        container.FinishInstalling();
        return *root;
    }

    // The condition is tested before each tick, so one that already holds costs no frame. A failed
    // assertion returns only from this helper, and the calling test goes on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine.Tick();
        ASSERT_TRUE(done());
    }
    // Executes the operation and runs until it completes; its result.
    std::optional<bool> Run(const std::shared_ptr<AbstractCommand>& operation, int maxFrames = 600) {
        // Stays empty if the operation does not complete within maxFrames, which keeps a timeout
        // apart from a completion with false.
        std::optional<bool> result;
        operation->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
        operation->Execute();
        for (int i = 0; i < maxFrames && !result; ++i) engine.Tick();
        return result;
    }
    bool LoadingShown() const { return ui->IsShow<LoadingPanel>() || ui->TryGetPanel<LoadingPanel>(); }

    // Declared before the container, so it is destroyed after it: members go in reverse order.
    engine::Engine engine;
    engine::DiContainer app;
    engine::GameObject* uiRoot = nullptr;
    UIManager* ui = nullptr;
    std::shared_ptr<LoaderConfigs> loaderConfigs = std::make_shared<LoaderConfigs>();
    ModulesController* controller = nullptr;
    engine::LogCapture log;
};

}  // namespace varno::testing
