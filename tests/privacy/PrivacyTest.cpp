// Tracking consent on iOS (the prompt at most once, on 14.5 or later, and the answer's
// events) and the install referrer answered through a message to the bridge's object.
#include "core/commands/IWaiter.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "privacy/IdfaController.h"
#include "privacy/IdfaWaiter.h"
#include "privacy/InstallReferrerNative.h"
#include "privacy/InstallReffererBridge.h"
#include "privacy/PrivacyInstaller.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

// Sets the global platform for one scope and goes back to Android on the way out, even when a
// failed ASSERT leaves the test early. It does not restore an earlier value, so nested scopes
// would end on Android too.
struct PlatformScope {
    explicit PlatformScope(engine::RuntimePlatform platform) { engine::Application::SetPlatform(platform); }
    ~PlatformScope() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }
};

struct IdfaTest : ::testing::Test {
    // Runs the consent waiter of a fresh start; true once it completed.
    bool RunStart(const std::string& osVersion, AuthorizationStatus answer) {
        // A new plugin and controller stand for a new start of the application, so Prompts counts
        // from zero each time. That the prompt was shown must therefore be remembered outside
        // them, in the preferences.
        plugin = std::make_unique<SimulatedTrackingAuthorization>(answer, 0.5);
        controller = std::make_unique<IdfaController>(analytics, *plugin, osVersion);
        IdfaWaiter waiter(*controller);
        auto command = waiter.GetWaiter();
        command->Execute();
        // The limit keeps a consent that never completes from hanging the test; the result is then
        // false and the caller's ASSERT_TRUE fails.
        return engine.RunUntil([&] { return command->IsCompleted(); }, 200);
    }

    // Members are destroyed in reverse order, so the controller goes before the plugin and the
    // analytics it was built over, and the engine goes last.
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    RecordingAnalytics analytics;
    std::unique_ptr<SimulatedTrackingAuthorization> plugin;
    std::unique_ptr<IdfaController> controller;
};

TEST_F(IdfaTest, OnIosThePromptShowsOnceAndADenialSendsOneEvent) {
    PlatformScope ios(engine::RuntimePlatform::IPhonePlayer);
    ASSERT_TRUE(RunStart("14.5", AuthorizationStatus::DENIED));
    EXPECT_EQ(plugin->Prompts(), 1);
    EXPECT_TRUE(IdfaController::IsRequestShowed());
    ASSERT_EQ(analytics.Count("popup_idfa_deny"), 1);
    const SentEvent& deny = *analytics.Last("popup_idfa_deny");
    EXPECT_EQ(deny.parameters, (AnalyticsParameters{{"popup_type", std::string("native")}}));
    EXPECT_EQ(deny.type, AnalyticsType::Default);
    EXPECT_TRUE(deny.trackDefaultParams);

    ASSERT_TRUE(RunStart("14.5", AuthorizationStatus::AUTHORIZED)) << "the next start";
    EXPECT_EQ(plugin->Prompts(), 0) << "shown once per installation";
    // Still the single denial from the first start: without a prompt there is no new answer to
    // report, although this plugin would have authorized.
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(IdfaTest, EachAnswerIsReportedAsTheTableSays) {
    PlatformScope ios(engine::RuntimePlatform::IPhonePlayer);
    // Only a clear yes among these answers sends an event; a restricted or undetermined status is
    // expected to send none.
    for (auto [answer, event] : {std::pair{AuthorizationStatus::AUTHORIZED, "popup_idfa_allow"},
                                 std::pair{AuthorizationStatus::RESTRICTED, ""},
                                 std::pair{AuthorizationStatus::NOT_DETERMINED, ""}}) {
        // The mark that the prompt was shown lives in the preferences. Without clearing it, the
        // first answer alone would be asked for and the later rounds would test nothing.
        engine::PlayerPrefs::DeleteAll();
        analytics.events.clear();
        ASSERT_TRUE(RunStart("17.0.1", answer));
        EXPECT_EQ(analytics.Names(), std::string(event).empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{event});
    }
}

TEST_F(IdfaTest, OlderIosAndOtherPlatformsCompleteAtOnceWithoutThePrompt) {
    {
        PlatformScope ios(engine::RuntimePlatform::IPhonePlayer);
        // "14.4.9" has more parts than 14.5 but is lower at the second one, 4 against 5. Text that
        // is not a version counts as too old, so the waiter still completes.
        for (const char* version : {"14.4.9", "13", "garbage", ""}) {
            ASSERT_TRUE(RunStart(version, AuthorizationStatus::DENIED)) << version;
            EXPECT_EQ(plugin->Prompts(), 0) << version;
        }
    }
    // The iOS scope has closed and the platform is Android again, so the prompt is skipped
    // although 17.0 would be new enough.
    ASSERT_TRUE(RunStart("17.0", AuthorizationStatus::DENIED));
    EXPECT_EQ(plugin->Prompts(), 0);
    EXPECT_FALSE(IdfaController::IsRequestShowed());
    EXPECT_TRUE(analytics.events.empty());
}

TEST(IdfaVersion, ComparesDottedNumbers) {
    EXPECT_TRUE(IdfaController::IsVersionAtLeast("14.5", "14.5"));
    // Parts are compared as numbers: 10 is above 5, although as text "14.10" would sort before
    // "14.5".
    EXPECT_TRUE(IdfaController::IsVersionAtLeast("14.10", "14.5"));
    EXPECT_TRUE(IdfaController::IsVersionAtLeast("15", "14.5"));
    EXPECT_FALSE(IdfaController::IsVersionAtLeast("14.4.9", "14.5"));
    // A part that is not a number makes the answer false, even though the first part matches.
    EXPECT_FALSE(IdfaController::IsVersionAtLeast("14.x", "14.5"));
}

TEST(PrivacyInstaller, OnAndroidNoConsentWaiterIsBound) {
    engine::Engine engine;
    engine::DiContainer container;
    PrivacyInstaller::InstallBindings(container, PrivacySettings{});
    container.FinishInstalling();
    EXPECT_TRUE(container.ResolveAll<IWaiter>().empty());
    {
        PlatformScope ios(engine::RuntimePlatform::IPhonePlayer);
        engine::DiContainer iosContainer;
        // The consent controller reports to an IAnalytics, so this container has to supply one
        // before the waiter can be resolved.
        iosContainer.Bind<IAnalytics>().FromInstance(std::make_shared<RecordingAnalytics>());
        PrivacyInstaller::InstallIdfa(iosContainer, PrivacySettings{});
        iosContainer.FinishInstalling();
        auto waiters = iosContainer.ResolveAll<IWaiter>();
        ASSERT_EQ(waiters.size(), 1u);
        // The cast to a reference throws when the waiter is of another type, so this line checks
        // the type as well as the order.
        EXPECT_EQ(dynamic_cast<IdfaWaiter&>(*waiters[0]).Order(), -90);
    }
}

TEST(InstallReferrer, TheNativeAnswerArrivesAsAMessageToTheBridgesObject) {
    engine::Engine engine;
    engine::DiContainer container;
    PrivacySettings settings;
    settings.installReferrer = "utm_source=test";
    PrivacyInstaller::InstallBindings(container, settings);
    container.FinishInstalling();
    // The answer comes as a message to this object, so installing must already have created it
    // under this name.
    ASSERT_NE(engine::GameObject::Find("InstallReffererBridge"), nullptr);

    auto first = InstallReffererBridge::GetAttributionDetails();
    auto second = InstallReffererBridge::GetAttributionDetails();
    EXPECT_FALSE(second->IsCompleted()) << "the answer comes later";
    engine.RunFrames(3);
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(second->Result(), "utm_source=test");
    EXPECT_FALSE(first->IsCompleted()) << "only the latest request completes";

    // The bridge is static, so clearing it outlasts this call. Asking without one throws at once
    // and hands back no command to wait on.
    InstallReffererBridge::SetNativeBridge(nullptr);
    EXPECT_THROW(InstallReffererBridge::GetAttributionDetails(), std::runtime_error);
}

}  // namespace
}  // namespace varno::testing
