/*
 * Builds ad simulation configurations from JSON text through the global asset factory and checks
 * defaults, accepted spellings and rejected values. The factory can create the type only after
 * VarnoAdsSimulator::Bind has registered it, which is why the helper binds a container first.
 * Unusable values surface as a ConfigAssetError.
 */
#include "core/services/ads/VarnoAdsSimulationConfig.h"

#include "core/services/ads/VarnoAdsSimulator.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/di/DiContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace varno;
using AdsRewardCase = VarnoAdsSimulationConfig::AdsRewardCase;

namespace {

// The container serves only to trigger the registration and ends with the call, while the returned
// asset lives on. An asset of another type would come back as null.
std::shared_ptr<VarnoAdsSimulationConfig> FromContent(const std::string& values) {
    engine::DiContainer container;
    VarnoAdsSimulator::Bind(container);  // registers the asset type
    auto asset = engine::ConfigAssetFactory::Global().Create(VarnoAdsSimulationConfig::AssetTypeName, "AdsSimulation",
                                                             engine::Json::parse(values));
    return std::dynamic_pointer_cast<VarnoAdsSimulationConfig>(asset);
}

TEST(VarnoAdsSimulationConfig, DefaultsToAWatchedVideoAfterAShortDelay) {
    auto config = FromContent("{}");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->RewardCase(), AdsRewardCase::RewardWatched);
    EXPECT_FLOAT_EQ(config->DelayToEndAds(), 0.3f);
}

TEST(VarnoAdsSimulationConfig, ReadsTheCaseByNumberOrNameAndTheDelay) {
    // Numbers follow the enumeration, where 2 is CloseReward; names are accepted as well, as the
    // next case shows.
    auto byNumber = FromContent(R"({"m_rewardCase": 2, "m_delayToEndAds": 1.25})");
    EXPECT_EQ(byNumber->RewardCase(), AdsRewardCase::CloseReward);
    EXPECT_FLOAT_EQ(byNumber->DelayToEndAds(), 1.25f);

    auto byName = FromContent(R"({"m_rewardCase": "NoInternet", "$type": "VarnoAdsSimulationConfig"})");
    EXPECT_EQ(byName->RewardCase(), AdsRewardCase::NoInternet);
    EXPECT_EQ(FromContent(R"({"m_rewardCase": 0})")->RewardCase(), AdsRewardCase::None);
}

TEST(VarnoAdsSimulationConfig, RejectsValuesThatDoNotDescribeASimulation) {
    // Valid cases run from 0 to 3, so 4 and -1 fall just outside. All the texts are well-formed
    // JSON, so the error comes from reading the values and not from parsing.
    for (const char* values : {R"({"m_rewardCase": 4})", R"({"m_rewardCase": -1})", R"({"m_rewardCase": "Skipped"})",
                               R"({"m_rewardCase": true})", R"({"m_delayToEndAds": -0.5})",
                               R"({"m_delayToEndAds": "soon"})"}) {
        EXPECT_THROW(FromContent(values), engine::ConfigAssetError) << values;
    }
}

TEST(VarnoAdsSimulationConfig, CaseNamesRoundTrip) {
    for (AdsRewardCase rewardCase : {AdsRewardCase::None, AdsRewardCase::RewardWatched, AdsRewardCase::CloseReward,
                                     AdsRewardCase::NoInternet}) {
        EXPECT_EQ(TryParseAdsRewardCase(ToString(rewardCase)), rewardCase);
    }
    // Digits in text form are accepted too, but names must match in case.
    EXPECT_EQ(TryParseAdsRewardCase("3"), AdsRewardCase::NoInternet);
    EXPECT_EQ(TryParseAdsRewardCase("rewardwatched"), std::nullopt);
    // A value without a name prints as its number, so logging an unexpected case still works.
    EXPECT_EQ(ToString(static_cast<AdsRewardCase>(7)), "7");
}

}  // namespace
