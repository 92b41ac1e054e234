#pragma once
// The module framework as a test's container needs it when the code under test only asks it
// to show modules: the real controller and loader, with show and hide operations that are
// recorded instead of run, and the loader's configurations (none until a test adds some).
#include "core/commands/AbstractCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/loading/ModulesLoader.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

#include <memory>
#include <string>
#include <vector>

namespace varno::testing {

class FakeOperation final : public AbstractCommand {
public:
    void Execute() override { ++executed; }
    int executed = 0;
};

class FakeShowFactory final : public IShowModuleOperationFactory {
public:
    std::shared_ptr<AbstractCommand> Create(const std::string& moduleName, BaseModule::ArgsPtr args) override {
        names.push_back(moduleName);
        lastArgs = std::move(args);
        return std::make_shared<FakeOperation>();
    }
    std::vector<std::string> names;
    BaseModule::ArgsPtr lastArgs;
};

class FakeHideFactory final : public IHideModuleOperationFactory {
public:
    std::shared_ptr<AbstractCommand> Create(Module& module) override {
        hidden.push_back(&module);
        return std::make_shared<FakeOperation>();
    }
    std::vector<Module*> hidden;
};

struct ModulesWorld {
    // Shared with the container, which may outlive the test's own members.
    std::shared_ptr<FakeShowFactory> showFactory = std::make_shared<FakeShowFactory>();
    std::shared_ptr<FakeHideFactory> hideFactory = std::make_shared<FakeHideFactory>();
    std::shared_ptr<LoaderConfigs> loaderConfigs = std::make_shared<LoaderConfigs>();

    // Call before the container finishes installing; the signal bus must be bound already.
    void Install(engine::DiContainer& container) {
        container.Bind<ModulesController>().AsSingle();
        container.Bind<MacroCommandsFactory>().AsSingle();
        container.BindInterfacesAndSelfTo<ModulesLoader>().AsSingle();
        container.Bind<IShowModuleOperationFactory>().FromInstance(showFactory);
        container.Bind<IHideModuleOperationFactory>().FromInstance(hideFactory);
        container.Bind<LoaderConfigs>().FromInstance(loaderConfigs);
        container.Resolve<engine::SignalBus>().DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
    }
};

}  // namespace varno::testing
