/*
 * Tests use this fixture in two phases. `SetUp` makes the bindings, then a test may still change
 * `loaderConfigs`; `Finish` closes the installation and fetches the controller, and only after
 * that can modules be added or shown. Show and hide operations come from fakes owned by the
 * fixture, which tests read to see what was requested.
 */
#pragma once
// An application container with the module registry, and helpers that make a module's
// content the way the load commands do.
#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/framework/ModuleContext.h"
#include "core/modules/framework/ModuleRegistration.h"
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/loading/LoadModuleByConfigCommand.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "tests/support/modules/ModulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace varno::testing {

inline std::shared_ptr<LoadingModuleConfig> MakeConfig(std::string name, LoadingModuleConfig::Mode mode =
                                                                              LoadingModuleConfig::Mode::UnloadOnHide) {
    auto config = std::make_shared<LoadingModuleConfig>();
    config->SetModuleName(std::move(name));
    config->SetLoadMode(mode);
    return config;
}

class ModulesFixture : public ::testing::Test {
protected:
    // The signal bus is installed first because it is resolved right away to declare the signals.
    // `loaderConfigs` needs its container before `InstallBindings`, which binds into it.
    void SetUp() override {
        engine::SignalBusInstaller::Install(app);
        auto& bus = app.Resolve<engine::SignalBus>();
        bus.DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
        bus.DeclareSignal<HideModuleSignal>().OptionalSubscriber();
        app.Bind<MacroCommandsFactory>().AsSingle();
        app.Bind<ActionCommand::Factory>().AsSingle();
        app.Bind<IShowModuleOperationFactory>().FromInstance(showFactory);
        app.Bind<IHideModuleOperationFactory>().FromInstance(hideFactory);
        loaderConfigs->SetContainer(app);
        loaderConfigs->InstallBindings();
    }
    // Call it once per test; until then `controller` is null.
    void Finish() {
        app.FinishInstalling();
        controller = &app.Resolve<ModulesController>();
    }

    // A module's content: an object carrying the parts, registered in a sub-container
    // owned by a ModuleContext on that object.
    template <typename... TParts>
    engine::GameObject& AddModule(const std::string& objectName) {
        // The fold below adds the parts from left to right, so the order of the template arguments
        // is the component order on the object.
        auto* root = engine::GameObject::Create(objectName);
        (root->AddComponent<TParts>(), ...);
        auto owned = app.CreateSubContainer();
        // Taken before `owned` is moved into the context, which leaves that pointer empty; the
        // container itself lives on inside the context.
        engine::DiContainer& container = *owned;
        auto& context = root->AddComponent<ModuleContext>(ModuleContext::Kind::Object, std::move(owned));
        container.Bind<ModuleContext>().FromInstance(context);
        RegisterModuleContent(container, {root});
        // Components on inactive children are queued as well, and before `FinishInstalling`, so
        // that the whole content takes part in the injection.
        for (auto* component : root->GetComponentsInChildren<engine::Component>(true)) container.QueueForInject(*component);
        container.FinishInstalling();
        return *root;
    }

    // Declared first and therefore destroyed last, after the container that refers to its objects.
    engine::Engine engine;
    engine::DiContainer app;
    FakeShowFactory showFactory;
    FakeHideFactory hideFactory;
    std::shared_ptr<LoaderConfigs> loaderConfigs = std::make_shared<LoaderConfigs>();
    ModulesController* controller = nullptr;
};

}  // namespace varno::testing
