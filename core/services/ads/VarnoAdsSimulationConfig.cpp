/*
 * Reads a reward case and a delay from an asset's JSON, and converts reward cases to and from
 * text. One name table drives the conversions in both directions and also decides which numbers
 * are valid. A key that is absent leaves its member as it was, while an unusable value throws.
 */
#include "core/services/ads/VarnoAdsSimulationConfig.h"

#include "engine/assets/ConfigAssetFactory.h"

#include <array>
#include <string>
#include <utility>

namespace varno {
namespace {

using AdsRewardCase = VarnoAdsSimulationConfig::AdsRewardCase;

// A case left out of this table cannot be read from an asset, and ToString prints it as a number.
constexpr std::array<std::pair<AdsRewardCase, std::string_view>, 4> kCaseNames{{
    {AdsRewardCase::None, "None"},
    {AdsRewardCase::RewardWatched, "RewardWatched"},
    {AdsRewardCase::CloseReward, "CloseReward"},
    {AdsRewardCase::NoInternet, "NoInternet"},
}};

std::optional<AdsRewardCase> FromNumber(long long number) {
    for (const auto& [rewardCase, name] : kCaseNames)
        if (static_cast<long long>(rewardCase) == number) return rewardCase;
    return std::nullopt;
}

}  // namespace

std::string ToString(AdsRewardCase rewardCase) {
    for (const auto& [value, name] : kCaseNames)
        if (value == rewardCase) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(rewardCase));
}

// Names must match exactly, letter case included; other text is accepted only as plain digits of a
// listed case, without sign or blanks.
std::optional<AdsRewardCase> TryParseAdsRewardCase(std::string_view text) {
    for (const auto& [rewardCase, name] : kCaseNames)
        if (name == text) return rewardCase;
    // Nine digits reach 999999999 at most, so the sum below cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return FromNumber(number);
}

void VarnoAdsSimulationConfig::ReadValues(const engine::Json& values) {
    if (values.contains("m_rewardCase")) {
        const engine::Json& value = values["m_rewardCase"];
        std::optional<AdsRewardCase> rewardCase;
        // A number written with a fraction, such as 1.0, is not an integer to the JSON library and
        // falls through to the throw.
        if (value.is_number_integer()) rewardCase = FromNumber(value.get<long long>());
        else if (value.is_string()) rewardCase = TryParseAdsRewardCase(value.get<std::string>());
        else throw engine::ConfigAssetError("m_rewardCase of VarnoAdsSimulationConfig is not a number or a name");
        if (!rewardCase)
            throw engine::ConfigAssetError("m_rewardCase of VarnoAdsSimulationConfig is no reward case: " +
                                           value.dump());
        m_rewardCase = *rewardCase;
    }
    if (values.contains("m_delayToEndAds")) {
        // get<> throws on a value of the wrong kind, which the loader reports.
        const float delay = values["m_delayToEndAds"].get<float>();
        // Zero is allowed; the check comes before the assignment, so a negative delay never
        // reaches the member.
        if (delay < 0.0f)
            throw engine::ConfigAssetError("m_delayToEndAds of VarnoAdsSimulationConfig is negative");
        m_delayToEndAds = delay;
    }
}

}  // namespace varno
