/*
 * Checks what the ads facade adds on top of a wrapped manager, here a fake whose behaviour each
 * test selects. A rewarded request is first held against the facade's own conditions: a video
 * already showing, too little time since the last end, or no video ready. Only a request that
 * passes reaches the fake, so the count of forwarded requests tells refusals apart from real
 * attempts. Interstitials, consent and event subscriptions go straight through.
 */
#include "core/modules/ads/VarnoAdsProxy.h"

#include "core/ui/MessageBoardPanels.h"
#include "tests/core/ui/FrameworkPanelsFixture.h"
#include "tests/support/ads/AdsJournal.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

using testing::AdsJournal;
using testing::FakeAds;
using Reason = VarnoAdsProxy::CantShowReason;

class AdsFacade : public ui_test::FrameworkPanelsFixture {
protected:
    FakeAds fake;
    testing::RecordingAnalytics analytics;
    // Declared after the fake and the analytics it refers to, so it is destroyed before them.
    std::unique_ptr<VarnoAdsProxy> proxy;

    void SetUp() override {
        // The base set-up runs first because the proxy is handed its ui.
        FrameworkPanelsFixture::SetUp();
        proxy = std::make_unique<VarnoAdsProxy>(fake, analytics, ui);
    }
    int Forwarded() const { return static_cast<int>(fake.rewardedRequests.size()); }
};

TEST_F(AdsFacade, TwoTapsInOneFrameForwardOnlyTheFirst) {
    // The fake keeps the video running until FinishRewardedVideo, so the second request arrives
    // while the first is still showing.
    fake.rewarded = FakeAds::Rewarded::Playing;
    AdsJournal first(*proxy), second(*proxy);
    first.Request("result_screen_multi_coins");
    second.Request("result_screen_multi_coins");
    EXPECT_EQ(proxy->GetCantShow(), Reason::UnderShowing);
    EXPECT_EQ(second.lines, (std::vector<std::string>{"requested", "started", "onError(-1)"}))
        << "the second hears only its refusal (the events are the first one's)";
    EXPECT_EQ(Forwarded(), 1);
    EXPECT_TRUE(analytics.events.empty());
    ASSERT_TRUE(fake.FinishRewardedVideo());
    EXPECT_EQ(first.Count("onSuccess"), 1);
    EXPECT_FALSE(proxy->IsUnderShowing());
}

TEST_F(AdsFacade, RequestsWithinHalfASecondOfTheLastEndAreRefused) {
    // The forwarded count includes the opening request of each round: 1 means the follow-up was
    // refused, 2 that it went through.
    struct Case {
        double after;
        Reason reason;
        int forwarded;
    } cases[] = {{0.3, Reason::Timer, 1}, {0.6, Reason::None, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        fake.rewardedRequests.clear();
        // Puts more than half a second between rounds, so the opening request is not itself
        // refused by the timer.
        engine.RunSeconds(1);
        proxy->TryShowRewardedVideo(nullptr, nullptr, [] {}, nullptr, "level_revive");  // watched at once
        engine.RunSeconds(c.after);
        EXPECT_EQ(proxy->GetCantShow(), c.reason);
        std::vector<std::string> errors;
        proxy->TryShowRewardedVideo(nullptr, nullptr, nullptr, [&](const std::string& code) { errors.push_back(code); },
                                    "level_revive");
        EXPECT_EQ(Forwarded(), c.forwarded);
        // A refusal calls onError exactly once, and an accepted request does not call it.
        EXPECT_EQ(errors.size(), c.reason == Reason::None ? 0u : 1u);
    }
    EXPECT_TRUE(analytics.events.empty()) << "only a missing video is reported";
}

TEST_F(AdsFacade, NoVideoShowsTheTryAgainNotificationAndReportsOnce) {
    fake.rewarded = FakeAds::Rewarded::Refused;
    AdsJournal journal(*proxy);
    journal.Request("new_shop_item");
    // No "requested" or "started" line: those events come from the wrapped manager, which was not
    // reached.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"onError(-1)"}));
    EXPECT_EQ(Forwarded(), 0) << "the wrapped manager is not asked";
    ASSERT_EQ(analytics.Count("ad_rewarded_fail"), 1);
    const auto& sent = *analytics.Last("ad_rewarded_fail");
    EXPECT_EQ(sent.parameters, (AnalyticsParameters{{"fail_reason", std::string("RewardedVideo is not ready")},
                                                   {"placement", std::string("new_shop_item")}}));
    // The popup is not expected in the same frame, so the engine runs until it shows, within a
    // limit.
    EXPECT_TRUE(engine.RunUntil([&] { return ui->IsShow<NotificationPopupPanel>(); }, 600));
    auto* popup = ui->TryGetPanel<NotificationPopupPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Data()->Message, "Error, try again") << "no translation of the term here";
}

TEST_F(AdsFacade, SkipSwitchEndsTheRequestBeforeItReturns) {
    proxy->SetIsSkipRewardedVideo(true);
    EXPECT_TRUE(fake.IsSkipRewardedVideo());
    AdsJournal journal(*proxy);
    journal.Request("level_revive");
    // No tick comes before this check, so the whole chain of callbacks has to run inside the
    // request.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"onSuccess", "onFinished", "onClosed"}));
    EXPECT_FALSE(proxy->IsUnderShowing());
}

TEST_F(AdsFacade, EverythingElseIsForwarded) {
    for (bool ready : {false, true}) {
        fake.interstitialReady = ready;
        EXPECT_EQ(proxy->ShowInterstitial("after_result_screen"), ready);
        // Closed before the subscription below exists, so this end is not counted in closes.
        if (ready) fake.EndInterstitial(FakeAds::InterstitialEnd::Closed);
    }
    int closes = 0;
    auto token = proxy->EventInterstitialAdClosed().Subscribe([&] { ++closes; });
    fake.interstitialReady = true;
    ASSERT_TRUE(proxy->ShowInterstitial("after_level_failed"));
    fake.EndInterstitial(FakeAds::InterstitialEnd::Closed);
    EXPECT_EQ(closes, 1) << "a subscription through the facade is one on the wrapped events";
    // The handler captures a local variable, while the fake outlives the test body.
    proxy->EventInterstitialAdClosed().Unsubscribe(token);
    proxy->ClearInterstitialTimer();
    proxy->OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_EQ(fake.Calls("ClearInterstitialTimer"), 1);
    EXPECT_EQ(fake.consent, AnalyticsStatus::Disabled);
}

}  // namespace
}  // namespace varno
