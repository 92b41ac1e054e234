/*
 * Pins the placement strings and runs the shared AdsContract suite against FakeAds. FakeAdsSubject
 * is the adapter between them: it owns one fake and turns the suite's requests for a situation
 * into the fake's settings.
 */
#include "ads/contract/AdPlacements.h"
#include "tests/support/ads/AdsContract.h"
#include "tests/support/ads/FakeAds.h"

#include <gtest/gtest.h>

#include <memory>

namespace varno::testing {
namespace {

// Compares the characters, not the pointers, so changing the text of a constant fails here.
TEST(IAds, PlacementsAreTheSystemsStrings) {
    EXPECT_STREQ(AdPlacements::AfterResultScreen, "after_result_screen");
    EXPECT_STREQ(AdPlacements::AfterLevelFailed, "after_level_failed");
    EXPECT_STREQ(AdPlacements::LevelRevive, "level_revive");
    EXPECT_STREQ(AdPlacements::ResultScreenMultiCoins, "result_screen_multi_coins");
    EXPECT_STREQ(AdPlacements::NewShopItem, "new_shop_item");
    EXPECT_STREQ(AdPlacements::RandomShopItem, "random_shop_item");
    EXPECT_STREQ(AdPlacements::DebugMenu, "debug_menu");
}

// The fake that the callers' tests use keeps the contract too, so what passes against it
// holds against the real services.
class FakeAdsSubject {
public:
    static constexpr bool kHonoursSkipSwitches = true;

    FakeAdsSubject() { m_ads->clearStartsCooldown = true; }

    IAds& Ads() { return *m_ads; }
    // The fake can be put into each of these situations, so the answer is true throughout.
    bool Arrange(RewardedSituation situation) {
        switch (situation) {
            case RewardedSituation::Watched: m_ads->rewarded = FakeAds::Rewarded::Watched; break;
            case RewardedSituation::ClosedEarly: m_ads->rewarded = FakeAds::Rewarded::ClosedEarly; break;
            case RewardedSituation::Unavailable: m_ads->rewarded = FakeAds::Rewarded::Refused; break;
        }
        return true;
    }
    bool ArrangeInterstitialReady() {
        m_ads->interstitialReady = true;
        return true;
    }
    void EndInterstitial(bool closed) {
        // A false answer from the fake fails the running test, though the test carries on.
        EXPECT_TRUE(m_ads->EndInterstitial(closed ? FakeAds::InterstitialEnd::Closed
                                                  : FakeAds::InterstitialEnd::ShowFailed));
    }
    void Settle() {}
    // Ads() dereferences the pointer, so it must not be called after this.
    void DestroyAds() { m_ads.reset(); }

private:
    std::unique_ptr<FakeAds> m_ads = std::make_unique<FakeAds>();
};

// The test bodies come from AdsContract; this line creates them for FakeAdsSubject under the
// prefix Fake.
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, AdsContract, FakeAdsSubject);

}  // namespace
}  // namespace varno::testing
