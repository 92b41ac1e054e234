/*
 * Checks what the mediation installer does to a container that already has the ad simulator bound
 * to IAds. With default settings the manager takes over that binding and a waiter is added which
 * starts the SDK; with the simulator setting the old binding stays and no waiter appears. The
 * tests follow the program's order: core bindings, the installer, FinishInstalling, and then
 * resolving.
 */
#include "ads/mopub/MoPubInstaller.h"

#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubWaiter.h"
#include "core/commands/IWaiter.h"
#include "core/services/ads/AdsInitedSignal.h"
#include "core/services/ads/VarnoAdsSimulator.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/runtime/Engine.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

// The container as the core installer leaves it: the simulator bound to IAds.
struct CoreBindings {
    // The signal bus has to be installed before a signal can be declared on it. The subscriber is
    // optional because the second test never listens for the signal.
    CoreBindings() {
        engine::SignalBusInstaller::Install(container);
        container.Resolve<engine::SignalBus>().DeclareSignal<AdsInitedSignal>().OptionalSubscriber();
        container.Bind<IAnalytics>().FromInstance(analytics);
        VarnoAdsSimulator::Bind(container);
    }
    // Members are destroyed in reverse order, so the container goes first, while the analytics it
    // refers to and the engine still exist.
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    RecordingAnalytics analytics;
    engine::DiContainer container;
};

TEST(MoPubInstaller, TheMediationManagerReplacesTheSimulatorAndItsWaiterStartsTheSdk) {
    CoreBindings core;
    AdsSettings settings;
    settings.keys.RewardKey = CrossPlatformKey("settings-reward");
    settings.interstitialTimeout = 12;
    MoPubInstaller::InstallBindings(core.container, settings);
    core.container.FinishInstalling();

    auto& manager = core.container.Resolve<MoPubAdManager>();
    // IAds and MoPubAdManager must resolve to one object; a second manager would have its own
    // loads and state.
    EXPECT_EQ(&core.container.Resolve<IAds>(), static_cast<IAds*>(&manager));
    EXPECT_EQ(core.container.Resolve<AbstractAdConfig>().InterstitialTimeout(), 12.0f);
    auto waiters = core.container.ResolveAll<IWaiter>();
    ASSERT_EQ(waiters.size(), 1u);
    auto* waiter = dynamic_cast<MoPubWaiter*>(waiters[0]);
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(waiter->Order(), -45);

    std::vector<std::string> announced;
    // The token keeps the subscription alive, so it has to stay in scope until the command has
    // run.
    auto token = core.container.Resolve<engine::SignalBus>().SubscribeScoped<AdsInitedSignal>(
        [&](const AdsInitedSignal& signal) { announced.push_back(signal.AdName); });
    auto command = waiter->GetWaiter();
    bool completed = false;
    // Starts as false and takes the command's result, so the later check needs both completion and
    // success.
    command->Completed.Subscribe([&](ICommand&, bool result) { completed = result; });
    command->Execute();
    // No frame has run since Execute, so the signal must be sent within that call.
    EXPECT_EQ(announced, (std::vector<std::string>{"MoPub"}));
    core.engine.RunFrames(2);
    EXPECT_TRUE(completed) << "the waiter does not wait for the SDK";
    auto& service = core.container.Resolve<SimulatedMediationService>();
    EXPECT_EQ(service.StartConfiguration().adUnitId, "settings-reward");
    // The SDK's start and first load come later, within at most 200 frames, or 10 simulated
    // seconds.
    EXPECT_TRUE(core.engine.RunUntil([&] { return manager.IsRewardedVideoAvailable(); }, 200));
}

// An installation without mediation must leave nothing that would start the SDK, hence the empty
// waiter list. Code that needs the ad configuration can still resolve it.
TEST(MoPubInstaller, TheSettingKeepsThePlainSimulator) {
    CoreBindings core;
    AdsSettings settings;
    settings.useSimulator = true;
    MoPubInstaller::InstallBindings(core.container, settings);
    core.container.FinishInstalling();
    EXPECT_NE(dynamic_cast<VarnoAdsSimulator*>(&core.container.Resolve<IAds>()), nullptr);
    EXPECT_TRUE(core.container.ResolveAll<IWaiter>().empty());
    EXPECT_NE(core.container.TryResolve<AbstractAdConfig>(), nullptr) << "the ad configuration is bound either way";
}

}  // namespace
}  // namespace varno::testing
