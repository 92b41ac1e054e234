#pragma once
// What the ads simulator plays out for a rewarded request: the outcome and how long the
// pretend video runs. The core installer binds a fresh instance, so a run gets a watched
// video after 0.3 s unless code (a debug option, a test) changes the outcome.
//
// Content form ("$type": "VarnoAdsSimulationConfig"):
//   { "m_rewardCase": 2 | "CloseReward", "m_delayToEndAds": 0.3 }
#include "engine/assets/ConfigAsset.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace varno {

class VarnoAdsSimulationConfig : public engine::ConfigAsset {
public:
    enum class AdsRewardCase : std::int32_t {
        None = 0,           // every request is refused with "-1"
        RewardWatched = 1,  // the video is watched to the end and rewarded
        CloseReward = 2,    // the user closes the video early
        NoInternet = 3,     // no video can be shown
    };

    static constexpr std::string_view AssetTypeName = "VarnoAdsSimulationConfig";

    AdsRewardCase RewardCase() const { return m_rewardCase; }
    void SetRewardCase(AdsRewardCase rewardCase) { m_rewardCase = rewardCase; }
    // Seconds from the start of a simulated video to its end.
    float DelayToEndAds() const { return m_delayToEndAds; }

    // Reads "m_rewardCase" (its number or its name) and "m_delayToEndAds". Throws for a
    // value of the wrong kind, and engine::ConfigAssetError for an outcome that does not
    // exist or a negative delay.
    void ReadValues(const engine::Json& values) override;

private:
    AdsRewardCase m_rewardCase = AdsRewardCase::RewardWatched;
    float m_delayToEndAds = 0.3f;
};

// "None", "RewardWatched", "CloseReward", "NoInternet" (the number for any other value).
std::string ToString(VarnoAdsSimulationConfig::AdsRewardCase rewardCase);
// The case of that name or number text; none for anything else.
std::optional<VarnoAdsSimulationConfig::AdsRewardCase> TryParseAdsRewardCase(std::string_view text);

}  // namespace varno
