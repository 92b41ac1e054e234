#pragma once
// The mediation manager over the simulated service on a simulated clock, with quick ads
// (loads in 0.1 s, videos of 0.5 s) and analytics recorded.
#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/SimulatedMediationService.h"
#include "engine/runtime/Engine.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <memory>

namespace varno::testing {

inline SimulatedMediationSettings QuickAds() {
    SimulatedMediationSettings s;
    s.initSeconds = 0.1;
    s.loadSeconds = 0.1;
    s.videoSeconds = 0.5;
    s.interstitialSeconds = 0.5;
    return s;
}

struct MediationWorld {
    explicit MediationWorld(SimulatedMediationSettings settings = QuickAds(), std::string connectivityUrl = {}) {
        config.m_keys.BannerKey = CrossPlatformKey("banner-unit");
        config.m_keys.InterstitialKey = CrossPlatformKey("inter-unit");
        config.m_keys.RewardKey = CrossPlatformKey("reward-unit", "reward-unit-ios");
        service = std::make_unique<SimulatedMediationService>(settings);
        manager = std::make_unique<MoPubAdManager>(config, analytics, *service, std::move(connectivityUrl));
        manager->Initialize();
    }
    // Starts the SDK and lets the first loads finish.
    void Start() {
        manager->InitializeMoPub();
        engine.RunSeconds(0.5);
    }

    // Declared first so it goes last: every timer belongs to its frame loop.
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    RecordingAnalytics analytics;
    MoPubAdConfig config;
    std::unique_ptr<SimulatedMediationService> service;
    std::unique_ptr<MoPubAdManager> manager;
};

}  // namespace varno::testing

