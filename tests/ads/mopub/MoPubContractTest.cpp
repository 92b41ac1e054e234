// The mediation manager keeps the advertising contract, as every IAds does.
#include "tests/ads/mopub/MediationWorld.h"
#include "tests/support/ads/AdsContract.h"

namespace varno::testing {
namespace {

class MediationAdsSubject {
public:
    static constexpr bool kHonoursSkipSwitches = true;

    MediationAdsSubject() { Rebuild(QuickAds()); }

    IAds& Ads() { return *m_world->manager; }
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
        return m_world->engine.RunUntil([&] { return m_world->manager->IsInterstitialAvailable(); }, 2000);
    }
    void EndInterstitial(bool closed) {
        if (closed) m_world->service->CloseAd();
        else m_world->service->AbortAd("broke off");
    }
    void Settle() {
        for (int frame = 0; frame < 40; ++frame) {
            if (m_closeEarly && m_world->service->Showing()) m_world->service->CloseAd();
            m_world->engine.Tick();
        }
    }
    void DestroyAds() { m_world->manager.reset(); }

private:
    void Rebuild(const SimulatedMediationSettings& settings) {
        m_world.reset();
        m_world = std::make_unique<MediationWorld>(settings);
        m_world->Start();
    }

    std::unique_ptr<MediationWorld> m_world;
    bool m_closeEarly = false;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Mediation, AdsContract, MediationAdsSubject);

}  // namespace
}  // namespace varno::testing
