// The facade keeps the advertising contract over the mediation manager and over the
// plain simulator, as every IAds does.
#include "core/modules/ads/VarnoAdsProxy.h"

#include "core/services/ads/VarnoAdsSimulator.h"
#include "tests/ads/mopub/MediationWorld.h"
#include "tests/support/ads/AdsContract.h"

namespace varno::testing {
namespace {

class FacadeOverMediationSubject {
public:
    static constexpr bool kHonoursSkipSwitches = true;

    FacadeOverMediationSubject() { Rebuild(QuickAds()); }

    IAds& Ads() { return *m_proxy; }
    bool Arrange(RewardedSituation situation) {
        SimulatedMediationSettings s = QuickAds();
        m_closeEarly = situation == RewardedSituation::ClosedEarly;
        if (m_closeEarly) s.videoSeconds = 100;
        if (situation == RewardedSituation::Unavailable) s.fillRate = 0;
        Rebuild(s);
        return true;
    }
    bool ArrangeInterstitialReady() {
        m_world->service->Settings().fillRate = 1;
        return m_world->engine.RunUntil([&] { return m_proxy->IsInterstitialAvailable(); }, 2000);
    }
    void EndInterstitial(bool closed) {
        if (closed) m_world->service->CloseAd();
        else m_world->service->AbortAd("broke off");
    }
    // Past the guard's half second too, so the next request of a test is not refused.
    void Settle() {
        for (int frame = 0; frame < 40; ++frame) {
            if (m_closeEarly && m_world->service->Showing()) m_world->service->CloseAd();
            m_world->engine.Tick();
        }
    }
    void DestroyAds() { m_proxy.reset(); }

private:
    void Rebuild(const SimulatedMediationSettings& settings) {
        m_proxy.reset();
        m_world = std::make_unique<MediationWorld>(settings);
        m_world->Start();
        m_proxy = std::make_unique<VarnoAdsProxy>(*m_world->manager, m_world->analytics, nullptr);
    }

    std::unique_ptr<MediationWorld> m_world;
    std::unique_ptr<VarnoAdsProxy> m_proxy;
    bool m_closeEarly = false;
};

INSTANTIATE_TYPED_TEST_SUITE_P(FacadeOverMediation, AdsContract, FacadeOverMediationSubject);

class FacadeOverSimulatorSubject {
public:
    static constexpr bool kHonoursSkipSwitches = false;  // the simulator only stores them

    IAds& Ads() { return *m_proxy; }
    bool Arrange(RewardedSituation situation) {
        using Case = VarnoAdsSimulationConfig::AdsRewardCase;
        m_config.SetRewardCase(situation == RewardedSituation::Watched       ? Case::RewardWatched
                               : situation == RewardedSituation::ClosedEarly ? Case::CloseReward
                                                                             : Case::NoInternet);
        return true;
    }
    bool ArrangeInterstitialReady() { return false; }
    void EndInterstitial(bool) { ADD_FAILURE() << "the simulator never starts an interstitial"; }
    void Settle() { m_engine.RunSeconds(m_config.DelayToEndAds() + 0.7); }
    void DestroyAds() {
        m_proxy.reset();
        m_simulator.reset();
    }

private:
    engine::Engine m_engine{std::make_unique<engine::SimulatedClock>(0.05)};
    RecordingAnalytics m_analytics;
    VarnoAdsSimulationConfig m_config;
    std::unique_ptr<VarnoAdsSimulator> m_simulator = std::make_unique<VarnoAdsSimulator>(m_config);
    std::unique_ptr<VarnoAdsProxy> m_proxy = std::make_unique<VarnoAdsProxy>(*m_simulator, m_analytics, nullptr);
};

INSTANTIATE_TYPED_TEST_SUITE_P(FacadeOverSimulator, AdsContract, FacadeOverSimulatorSubject);

}  // namespace
}  // namespace varno::testing
