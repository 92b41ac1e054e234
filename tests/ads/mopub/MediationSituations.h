#pragma once
// The situations of the IAds contract suite over the mediation manager on the simulated service.
#include "tests/ads/mopub/MediationWorld.h"

#include "tests/support/ads/AdsContract.h"

namespace varno::testing {

// The situations of the IAds contract suite, played on a fresh mediation world each: a
// video closed early is one that outlasts the test, closed by the player.
class MediationSituations {
public:
    static constexpr bool kHonoursSkipSwitches = true;

    virtual ~MediationSituations() = default;

    bool Arrange(RewardedSituation situation) {
        SimulatedMediationSettings settings = QuickAds();
        m_closeEarly = situation == RewardedSituation::ClosedEarly;
        if (m_closeEarly) settings.videoSeconds = 100;
        if (situation == RewardedSituation::Unavailable) settings.fillRate = 0;
        Rebuild(settings);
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
    // Two seconds: past any quick video and past the facade's half second between videos.
    void Settle() {
        for (int frame = 0; frame < 40; ++frame) {
            if (m_closeEarly && m_world->service->Showing()) m_world->service->CloseAd();
            m_world->engine.Tick();
        }
    }

protected:
    // What the subject puts on top of a new world (the facade, say).
    virtual void OnRebuilt() {}
    void Rebuild(const SimulatedMediationSettings& settings) {
        BeforeRebuild();
        m_world.reset();
        m_world = std::make_unique<MediationWorld>(settings);
        m_world->Start();
        OnRebuilt();
    }
    virtual void BeforeRebuild() {}

    std::unique_ptr<MediationWorld> m_world;
    bool m_closeEarly = false;
};

}  // namespace varno::testing
