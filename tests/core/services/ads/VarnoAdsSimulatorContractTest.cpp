// The simulator keeps the advertising contract, as every IAds does.
#include "core/services/ads/VarnoAdsSimulator.h"

#include "core/services/ads/VarnoAdsSimulationConfig.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ads/AdsContract.h"

#include <memory>

namespace varno::testing {
namespace {

class SimulatorAdsSubject {
public:
    // Stored only: the facade above the simulator acts on them.
    static constexpr bool kHonoursSkipSwitches = false;

    IAds& Ads() { return *m_simulator; }

    bool Arrange(RewardedSituation situation) {
        using Case = VarnoAdsSimulationConfig::AdsRewardCase;
        switch (situation) {
            case RewardedSituation::Watched: m_config.SetRewardCase(Case::RewardWatched); break;
            case RewardedSituation::ClosedEarly: m_config.SetRewardCase(Case::CloseReward); break;
            case RewardedSituation::Unavailable: m_config.SetRewardCase(Case::NoInternet); break;
        }
        return true;
    }
    bool ArrangeInterstitialReady() { return false; }
    void EndInterstitial(bool) { ADD_FAILURE() << "the simulator never starts an interstitial"; }
    // Past the end of any simulated video, on the frame clock.
    void Settle() { m_engine.RunSeconds(m_config.DelayToEndAds() + 0.2); }
    void DestroyAds() { m_simulator.reset(); }

private:
    // Declared first so it goes last: the simulator's timers belong to its frame loop.
    engine::Engine m_engine{std::make_unique<engine::SimulatedClock>(0.05)};
    VarnoAdsSimulationConfig m_config;
    std::unique_ptr<VarnoAdsSimulator> m_simulator = std::make_unique<VarnoAdsSimulator>(m_config);
};

INSTANTIATE_TYPED_TEST_SUITE_P(Simulator, AdsContract, SimulatorAdsSubject);

}  // namespace
}  // namespace varno::testing
