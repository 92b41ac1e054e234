/*
 * Stores the chosen ad units in preferences and triggers test shows through IAds. It does not
 * touch the manager directly: the manager reads the same preference keys whenever it needs an ad
 * unit, so a choice affects its following requests and shows.
 */
#include "ads/mopub/MoPubTestManager.h"

#include "ads/contract/AdPlacements.h"
#include "ads/contract/IAds.h"
#include "ads/mopub/MoPubAdManager.h"
#include "engine/prefs/Preferences.h"

namespace varno {

MoPubTestManager::MoPubTestManager(IAds& ads, std::vector<MediationData> mediations)
    : m_ads(&ads), m_mediations(std::move(mediations)) {}

std::vector<std::string> MoPubTestManager::Options() const {
    std::vector<std::string> names;
    for (const auto& mediation : m_mediations) names.push_back(mediation.Name());
    return names;
}

bool MoPubTestManager::Choose(std::size_t index) {
    // A bad index leaves the stored overrides as they were.
    if (index >= m_mediations.size()) return false;
    const MediationData& chosen = m_mediations[index];
    // All three units are written together, so no unit of an earlier choice remains. An entry with
    // an empty unit removes that override, and the manager falls back to its configured one.
    engine::PlayerPrefs::SetString(MoPubAdManager::TestBannerKey, chosen.BannerKey());
    engine::PlayerPrefs::SetString(MoPubAdManager::TestInterKey, chosen.InterKey());
    engine::PlayerPrefs::SetString(MoPubAdManager::TestRewardKey, chosen.RewardKey());
    return true;
}

void MoPubTestManager::ShowBanner() { m_ads->DisplayBanner(); }
void MoPubTestManager::ShowInterstitial() { m_ads->ShowInterstitial(AdPlacements::DebugMenu); }
void MoPubTestManager::ShowRewardedVideo() {
    // No callbacks are passed, so the debug screen gets no result from the show.
    m_ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, AdPlacements::DebugMenu);
}

std::string MoPubTestManager::BannerKey() { return engine::PlayerPrefs::GetString(MoPubAdManager::TestBannerKey, ""); }
std::string MoPubTestManager::InterstitialKey() {
    return engine::PlayerPrefs::GetString(MoPubAdManager::TestInterKey, "");
}
std::string MoPubTestManager::RewardKey() { return engine::PlayerPrefs::GetString(MoPubAdManager::TestRewardKey, ""); }

}  // namespace varno
