#pragma once
// What every IAds promises its callers, as one typed suite that each implementation runs.
// An implementation joins with a subject type and one line in its own tests:
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Simulator, AdsContract, SimulatorAdsSubject);
//
// A subject owns one implementation and whatever it runs on, and puts it in the situations
// the promises speak of:
//
//   struct Subject {
//       // Whether the two skip switches act here, or are only stored (an ad manager below the
//       // facade leaves them to the facade).
//       static constexpr bool kHonoursSkipSwitches = true;
//       IAds& Ads();
//       // The next rewarded request is watched / closed early / refused for want of a video;
//       // false where this implementation cannot be put in that situation.
//       bool Arrange(varno::testing::RewardedSituation situation);
//       // An interstitial is loaded and would start; false where none ever starts.
//       bool ArrangeInterstitialReady();
//       // Makes the running interstitial end, closed or failed to show.
//       void EndInterstitial(bool closed);
//       // Lets everything started run to its end (frames, timers, answers).
//       void Settle();
//       // Destroys the implementation; Settle still runs what it ran on.
//       void DestroyAds();
//   };
#include "ads/contract/AdPlacements.h"
#include "ads/contract/IAds.h"
#include "tests/support/ads/AdsJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varno::testing {

enum class RewardedSituation { Watched, ClosedEarly, Unavailable };

inline const char* ToString(RewardedSituation situation) {
    switch (situation) {
        case RewardedSituation::Watched: return "Watched";
        case RewardedSituation::ClosedEarly: return "ClosedEarly";
        case RewardedSituation::Unavailable: return "Unavailable";
    }
    return "?";
}

template <typename Subject>
class AdsContract : public ::testing::Test {
protected:
    IAds& Ads() { return m_subject.Ads(); }
    bool Arrange(RewardedSituation situation) { return m_subject.Arrange(situation); }
    bool ArrangeInterstitialReady() { return m_subject.ArrangeInterstitialReady(); }
    void EndInterstitial(bool closed) { m_subject.EndInterstitial(closed); }
    void Settle() { m_subject.Settle(); }
    void DestroyAds() { m_subject.DestroyAds(); }

    // The journal's lines that name an interstitial event.
    static std::vector<std::string> InterstitialLines(const AdsJournal& journal) {
        std::vector<std::string> found;
        for (const auto& line : journal.lines)
            if (line.rfind("interstitial-", 0) == 0) found.push_back(line);
        return found;
    }
    // The journal's lines written by caller callbacks ("onSuccess", "onError(-1)").
    static std::vector<std::string> CallbackLines(const AdsJournal& journal) {
        std::vector<std::string> found;
        for (const auto& line : journal.lines)
            if (line.rfind("on", 0) == 0) found.push_back(line);
        return found;
    }

private:
    Subject m_subject;
};

TYPED_TEST_SUITE_P(AdsContract);

TYPED_TEST_P(AdsContract, EveryPlacementIsAcceptedWithEveryCallbackNull) {
    const char* rewardedPlacements[] = {AdPlacements::LevelRevive, AdPlacements::ResultScreenMultiCoins,
                                        AdPlacements::NewShopItem, AdPlacements::RandomShopItem,
                                        AdPlacements::DebugMenu, ""};
    for (RewardedSituation situation :
         {RewardedSituation::Watched, RewardedSituation::ClosedEarly, RewardedSituation::Unavailable}) {
        if (!this->Arrange(situation)) continue;
        for (const char* placement : rewardedPlacements) {
            SCOPED_TRACE(std::string(ToString(situation)) + " " + placement);
            EXPECT_NO_THROW(this->Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, placement));
            EXPECT_NO_THROW(this->Settle());
        }
    }
    this->ArrangeInterstitialReady();
    for (const char* placement : {AdPlacements::AfterResultScreen, AdPlacements::AfterLevelFailed,
                                  AdPlacements::DebugMenu, ""}) {
        SCOPED_TRACE(placement);
        bool started = false;
        EXPECT_NO_THROW(started = this->Ads().ShowInterstitial(placement));
        if (started) this->EndInterstitial(true);
        EXPECT_NO_THROW(this->Settle());
    }
}

TYPED_TEST_P(AdsContract, AvailabilityTellsWhetherARequestCanShowAVideo) {
    if (this->Arrange(RewardedSituation::Watched)) {
        EXPECT_TRUE(this->Ads().IsRewardedVideoAvailable());
    }
    if (this->Arrange(RewardedSituation::Unavailable)) {
        EXPECT_FALSE(this->Ads().IsRewardedVideoAvailable());
    }
}

TYPED_TEST_P(AdsContract, RequestWithNothingToShowGetsMinusOneAndNoVideo) {
    if (!this->Arrange(RewardedSituation::Unavailable)) GTEST_SKIP() << "always has a video";
    AdsJournal journal(this->Ads());
    journal.Request(AdPlacements::NewShopItem);
    this->Settle();
    EXPECT_EQ(this->CallbackLines(journal), (std::vector<std::string>{"onError(-1)"}));
    for (const char* line : {"started", "rewarded", "closed"}) EXPECT_FALSE(journal.Contains(line)) << line;
}

TYPED_TEST_P(AdsContract, WatchedVideoSucceedsOnce) {
    if (!this->Arrange(RewardedSituation::Watched)) GTEST_SKIP() << "no video is ever watched";
    AdsJournal journal(this->Ads());
    journal.Request(AdPlacements::ResultScreenMultiCoins);
    this->Settle();
    EXPECT_EQ(journal.Count("onSuccess"), 1);
    EXPECT_EQ(journal.Count("rewarded"), 1) << "one reward per shown video";
    EXPECT_EQ(journal.Count("started"), 1);
    EXPECT_TRUE(journal.Contains("closed"));
    EXPECT_FALSE(journal.Contains("onError(-1)"));
    EXPECT_FALSE(journal.Contains("canceled"));
}

TYPED_TEST_P(AdsContract, VideoClosedEarlyCallsClosedAndNeverSuccess) {
    if (!this->Arrange(RewardedSituation::ClosedEarly)) GTEST_SKIP() << "videos cannot be closed early here";
    AdsJournal journal(this->Ads());
    journal.Request(AdPlacements::LevelRevive);
    this->Settle();
    EXPECT_EQ(journal.Count("onClosed"), 1);
    EXPECT_EQ(journal.Count("canceled"), 1);
    EXPECT_TRUE(journal.Contains("closed"));
    EXPECT_FALSE(journal.Contains("onSuccess"));
    EXPECT_FALSE(journal.Contains("onError(-1)"));
}

TYPED_TEST_P(AdsContract, SuccessOnlyCallerHearsNothingWithoutAReward) {
    for (RewardedSituation situation : {RewardedSituation::ClosedEarly, RewardedSituation::Unavailable}) {
        if (!this->Arrange(situation)) continue;
        SCOPED_TRACE(ToString(situation));
        int successes = 0;
        this->Ads().TryShowRewardedVideo(nullptr, nullptr, [&] { ++successes; }, nullptr, AdPlacements::LevelRevive);
        this->Settle();
        EXPECT_EQ(successes, 0);
    }
}

TYPED_TEST_P(AdsContract, RequestWhileAVideoRunsIsRefusedWithMinusOne) {
    if (!this->Arrange(RewardedSituation::Watched)) GTEST_SKIP() << "no video is ever watched";
    int firstSuccesses = 0;
    this->Ads().TryShowRewardedVideo(nullptr, nullptr, [&] { ++firstSuccesses; }, nullptr,
                                     AdPlacements::ResultScreenMultiCoins);
    if (firstSuccesses > 0) GTEST_SKIP() << "videos end before the request returns: none is ever running";

    AdsJournal second(this->Ads());
    second.Request(AdPlacements::NewShopItem);
    this->Settle();
    EXPECT_EQ(this->CallbackLines(second), (std::vector<std::string>{"onError(-1)"}));
    EXPECT_EQ(firstSuccesses, 1) << "the running video still ends once";
}

TYPED_TEST_P(AdsContract, SkipSwitchesReadBackWhatWasWritten) {
    IAds& ads = this->Ads();
    for (bool value : {true, false}) {
        ads.SetIsSkipRewardedVideo(value);
        ads.SetIsSkipInterstitial(!value);
        EXPECT_EQ(ads.IsSkipRewardedVideo(), value);
        EXPECT_EQ(ads.IsSkipInterstitial(), !value);
    }
}

TYPED_TEST_P(AdsContract, RewardedSkipSwitchSucceedsFinishesAndClosesBeforeReturning) {
    if (!TypeParam::kHonoursSkipSwitches) GTEST_SKIP() << "the switches are only stored here";
    this->Arrange(RewardedSituation::Unavailable);  // no ad is needed
    this->Ads().SetIsSkipRewardedVideo(true);
    AdsJournal journal(this->Ads());
    journal.Request(AdPlacements::ResultScreenMultiCoins);
    EXPECT_EQ(this->CallbackLines(journal), (std::vector<std::string>{"onSuccess", "onFinished", "onClosed"}));
    this->Settle();
    EXPECT_EQ(this->CallbackLines(journal).size(), 3u) << "nothing follows later";
}

TYPED_TEST_P(AdsContract, InterstitialSkipSwitchRefusesWithoutAnEvent) {
    if (!TypeParam::kHonoursSkipSwitches) GTEST_SKIP() << "the switches are only stored here";
    this->ArrangeInterstitialReady();
    this->Ads().SetIsSkipInterstitial(true);
    AdsJournal journal(this->Ads());
    EXPECT_FALSE(this->Ads().ShowInterstitial(AdPlacements::AfterResultScreen));
    this->Settle();
    EXPECT_TRUE(this->InterstitialLines(journal).empty());
}

// Nothing loaded, or the cooldown running: false at once, and no event a waiting caller
// could mistake for the end of an interstitial.
TYPED_TEST_P(AdsContract, RefusedInterstitialRaisesNoEvent) {
    {
        AdsJournal journal(this->Ads());
        if (!this->Ads().ShowInterstitial(AdPlacements::AfterLevelFailed)) {
            this->Settle();
            EXPECT_TRUE(this->InterstitialLines(journal).empty()) << "nothing loaded";
        } else {
            this->EndInterstitial(true);
            this->Settle();
        }
    }
    this->ArrangeInterstitialReady();
    this->Ads().ClearInterstitialTimer();
    AdsJournal journal(this->Ads());
    EXPECT_FALSE(this->Ads().ShowInterstitial(AdPlacements::AfterResultScreen)) << "the cooldown runs";
    this->Settle();
    EXPECT_TRUE(this->InterstitialLines(journal).empty()) << "during the cooldown";
}

TYPED_TEST_P(AdsContract, ShownInterstitialEndsWithExactlyOneEndEvent) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "failed to show");
        if (!this->ArrangeInterstitialReady()) GTEST_SKIP() << "no interstitial ever starts here";
        this->Ads().StopInterstitialCooldown();
        AdsJournal journal(this->Ads());
        ASSERT_TRUE(this->Ads().ShowInterstitial(AdPlacements::AfterResultScreen));
        this->EndInterstitial(closed);
        this->Settle();
        std::vector<std::string> ends;
        for (const auto& line : this->InterstitialLines(journal))
            if (line != "interstitial-requested" && line != "interstitial-clicked") ends.push_back(line);
        EXPECT_EQ(ends, (std::vector<std::string>{closed ? "interstitial-closed" : "interstitial-show-failed"}));
    }
}

TYPED_TEST_P(AdsContract, StopInterstitialCooldownEndsItAtOnce) {
    if (!this->ArrangeInterstitialReady()) GTEST_SKIP() << "no interstitial ever starts here";
    this->Ads().ClearInterstitialTimer();
    this->Ads().StopInterstitialCooldown();
    ASSERT_TRUE(this->Ads().ShowInterstitial(AdPlacements::AfterResultScreen));
    this->EndInterstitial(true);
    this->Settle();
}

TYPED_TEST_P(AdsContract, BannerAndConsentRaiseNoAdEvent) {
    AdsJournal journal(this->Ads());
    IAds& ads = this->Ads();
    EXPECT_NO_THROW({
        ads.DisplayBanner();
        ads.HideBanner();
        for (AnalyticsStatus status : {AnalyticsStatus::Disabled, AnalyticsStatus::Awaiting, AnalyticsStatus::Enabled})
            ads.OnShareAdsDataValueSet(status);
    });
    this->Settle();
    EXPECT_TRUE(journal.lines.empty());
}

// Callbacks that fire later hold a lifetime token of the implementation: once it is gone
// the caller hears nothing (a sanitizer run catches a use of the destroyed object).
TYPED_TEST_P(AdsContract, DestroyedWhileAVideoRunsCallsNothingLater) {
    if (!this->Arrange(RewardedSituation::Watched)) GTEST_SKIP() << "no video is ever watched";
    std::vector<std::string> heard;
    this->Ads().TryShowRewardedVideo([&] { heard.push_back("onClosed"); }, [&] { heard.push_back("onFinished"); },
                                     [&] { heard.push_back("onSuccess"); },
                                     [&](const std::string& code) { heard.push_back("onError(" + code + ")"); },
                                     AdPlacements::LevelRevive);
    const std::vector<std::string> beforeDestruction = heard;
    this->DestroyAds();
    this->Settle();
    EXPECT_EQ(heard, beforeDestruction);
}

REGISTER_TYPED_TEST_SUITE_P(AdsContract, EveryPlacementIsAcceptedWithEveryCallbackNull,
                            AvailabilityTellsWhetherARequestCanShowAVideo,
                            RequestWithNothingToShowGetsMinusOneAndNoVideo, WatchedVideoSucceedsOnce,
                            VideoClosedEarlyCallsClosedAndNeverSuccess, SuccessOnlyCallerHearsNothingWithoutAReward,
                            RequestWhileAVideoRunsIsRefusedWithMinusOne, SkipSwitchesReadBackWhatWasWritten,
                            RewardedSkipSwitchSucceedsFinishesAndClosesBeforeReturning,
                            InterstitialSkipSwitchRefusesWithoutAnEvent, RefusedInterstitialRaisesNoEvent,
                            ShownInterstitialEndsWithExactlyOneEndEvent, StopInterstitialCooldownEndsItAtOnce,
                            BannerAndConsentRaiseNoAdEvent, DestroyedWhileAVideoRunsCallsNothingLater);

}  // namespace varno::testing
