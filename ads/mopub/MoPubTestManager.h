#pragma once
// The ad debug screen's model: testers pick a mediation setup by name, which overrides the
// three ad units through the preferences the manager reads ("mopub_test_banner_key",
// "mopub_test_inter_key", "mopub_test_reward_key"), and try each ad kind with the
// placement "debug_menu".
#include <string>
#include <vector>

namespace varno {

class IAds;

struct MediationData {
    std::string m_name, m_bannerKey, m_interKey, m_rewardKey;
    const std::string& Name() const { return m_name; }
    const std::string& BannerKey() const { return m_bannerKey; }
    const std::string& InterKey() const { return m_interKey; }
    const std::string& RewardKey() const { return m_rewardKey; }
};

class MoPubTestManager {
public:
    MoPubTestManager(IAds& ads, std::vector<MediationData> mediations);

    // The drop-down's entries, in order.
    std::vector<std::string> Options() const;
    // Writes entry `index`'s three ad units; false for an index out of range.
    bool Choose(std::size_t index);

    void ShowBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();

    // The overrides in force ("" when none).
    static std::string BannerKey();
    static std::string InterstitialKey();
    static std::string RewardKey();

private:
    IAds* m_ads;
    std::vector<MediationData> m_mediations;
};

}  // namespace varno
