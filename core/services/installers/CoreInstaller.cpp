/*
 * Fills the container with the defaults the rest of the application builds on: signal bus, command
 * factories, storage, analytics and ads. Most lines only record a binding; the last one resolves
 * the signal bus straight away, so the bus has to be installed before it.
 */
#include "core/services/installers/CoreInstaller.h"

#include "core/services/ads/VarnoAdsSimulator.h"

#include "analytics/contract/VarnoAnalyticsDummy.h"
#include "core/commands/ActionCommand.h"
#include "core/commands/CustomMacroCommandsFactory.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"
#include "core/services/ads/AdsInitedSignal.h"
#include "core/storage/Storage.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace varno {
namespace {

// MacroCommandsFactory refers to its creator: both live in one allocation, owned together.
struct MacroCommandsFactoryHolder {
    // Declared before factory, because members are constructed in this order and factory's
    // constructor is given creator.
    CustomMacroCommandsFactory creator;
    MacroCommandsFactory factory;
    MacroCommandsFactoryHolder(SequenceCommand::Factory& sequences, ParallelCommand::Factory& parallels)
        : creator(sequences, parallels), factory(creator) {}
};

}  // namespace

void CoreInstaller::InstallBindings() {
    engine::DiContainer& container = Container();

    engine::SignalBusInstaller::Install(container);

    // The two inner factories are resolved when the lambda runs, not here, so their bindings can
    // follow below.
    container.Bind<MacroCommandsFactory>()
        .FromMethod([](engine::DiContainer& c) {
            auto holder = std::make_shared<MacroCommandsFactoryHolder>(c.Resolve<SequenceCommand::Factory>(),
                                                                       c.Resolve<ParallelCommand::Factory>());
            // An aliasing pointer: it points at the factory but shares ownership of the whole
            // holder, so creator lives as long as anyone keeps the factory.
            return std::shared_ptr<MacroCommandsFactory>(holder, &holder->factory);
        })
        .AsSingle();
    container.Bind<SequenceCommand::Factory>().AsSingle();
    container.Bind<ParallelCommand::Factory>().AsSingle();

    container.Bind<IStorage>().To<Storage>().AsSingle();
    container.Bind<ActionCommand::Factory>().AsSingle();
    container.Bind<IAnalytics>().To<VarnoAnalitycsDummy>().AsCached();
    // Until an ad service replaces it, rewarded videos are played out by the simulator.
    VarnoAdsSimulator::Bind(container);

    container.Resolve<engine::SignalBus>().DeclareSignal<AdsInitedSignal>().OptionalSubscriber();
}

}  // namespace varno
