// The facade keeps the advertising contract over the mediation manager and over the
// plain simulator, as every IAds does.
#include "core/modules/ads/VarnoAdsProxy.h"

#include "core/services/ads/VarnoAdsSimulator.h"
#include "tests/ads/mopub/MediationSituations.h"
#include "tests/support/ads/AdsContract.h"

namespace varno::testing {
namespace {

// Runs the shared contract against a proxy that is recreated with every mediation world.
class FacadeOverMediationSubject : public MediationSituations {
public:
    // Called from this constructor's body, where the virtual hooks below already reach this class
    // and m_proxy exists. From the base constructor they would not.
    FacadeOverMediationSubject() { Rebuild(QuickAds()); }
    IAds& Ads() { return *m_proxy; }
    void DestroyAds() { m_proxy.reset(); }

protected:
    // The proxy is built on the manager of the current world, so it goes before that world is
    // replaced.
    void BeforeRebuild() override { m_proxy.reset(); }
    void OnRebuilt() override { m_proxy = std::make_unique<VarnoAdsProxy>(*m_world->manager, m_world->analytics, nullptr); }

private:
    std::unique_ptr<VarnoAdsProxy> m_proxy;
};

INSTANTIATE_TYPED_TEST_SUITE_P(FacadeOverMediation, AdsContract, FacadeOverMediationSubject);

class FacadeOverSimulatorSubject {
public:
    static constexpr bool kHonoursSkipSwitches = false;  // the simulator only stores them

    IAds& Ads() { return *m_proxy; }
    // Any situation other than Watched and ClosedEarly is played as a missing connection.
    bool Arrange(RewardedSituation situation) {
        using Case = VarnoAdsSimulationConfig::AdsRewardCase;
        m_config.SetRewardCase(situation == RewardedSituation::Watched       ? Case::RewardWatched
                               : situation == RewardedSituation::ClosedEarly ? Case::CloseReward
                                                                             : Case::NoInternet);
        return true;
    }
    bool ArrangeInterstitialReady() { return false; }
    void EndInterstitial(bool) { ADD_FAILURE() << "the simulator never starts an interstitial"; }
    // The extra 0.7 s also outlasts the half second after an ad's end in which the proxy refuses
    // requests.
    void Settle() { m_engine.RunSeconds(m_config.DelayToEndAds() + 0.7); }
    void DestroyAds() {
        // The proxy is built on the simulator, so it is destroyed first; the declaration order
        // below gives the same result.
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
