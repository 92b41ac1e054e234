#include "core/services/ads/VarnoAdsSimulator.h"

#include "engine/assets/ConfigAssetFactory.h"
#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"

#include <stdexcept>
#include <utility>

namespace varno {

void VarnoAdsSimulator::Bind(engine::DiContainer& container) {
    engine::ConfigAssetFactory::Global().Register<VarnoAdsSimulationConfig>(VarnoAdsSimulationConfig::AssetTypeName);
    container.Bind<VarnoAdsSimulationConfig>().AsCached();
    container.Bind<IAds>().To<VarnoAdsSimulator>().AsSingle();
}

void VarnoAdsSimulator::Inject(engine::DiContainer& container) {
    m_simulationConfig = &container.Resolve<VarnoAdsSimulationConfig>();
}

const VarnoAdsSimulationConfig& VarnoAdsSimulator::Config() const {
    if (!m_simulationConfig) throw std::logic_error("VarnoAdsSimulator has no simulation config: it was not injected");
    return *m_simulationConfig;
}

bool VarnoAdsSimulator::GetRewardAvailability() const { return Config().RewardCase() != AdsRewardCase::NoInternet; }

void VarnoAdsSimulator::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                                             AdErrorCallback onError, const std::string& placement) {
    // A simulated video has no end screen to finish on and no analytics to tag.
    (void)onFinished;
    (void)placement;

    const std::string errorCode(RefusedErrorCode);
    if (m_isRewardShowing || Config().RewardCase() == AdsRewardCase::None) {
        if (onError) onError(errorCode);
        return;
    }

    RewardWatchedCallback = [this, onFinishedSuccess] {
        m_rewardedClosed.Invoke();
        if (onFinishedSuccess) onFinishedSuccess();
    };
    RewardClosedCallback = [this, onClosed] {
        if (onClosed) onClosed();
        m_rewardedClosed.Invoke();
        m_rewardedCanceled.Invoke();
    };
    NoInternetCallback = [onError, errorCode] {
        if (onError) onError(errorCode);
    };

    InvokeSimulation(GetCallback());
}

AdCallback VarnoAdsSimulator::GetCallback() const {
    switch (Config().RewardCase()) {
        case AdsRewardCase::RewardWatched: return RewardWatchedCallback;
        case AdsRewardCase::CloseReward: return RewardClosedCallback;
        case AdsRewardCase::NoInternet: return NoInternetCallback;
        case AdsRewardCase::None: break;
    }
    return {};
}

void VarnoAdsSimulator::InvokeSimulation(AdCallback callback) {
    const bool available = GetRewardAvailability();
    m_rewardedAvailabilityChanged.Invoke(available);
    m_rewardedRequested.Invoke();

    if (!available) {
        m_rewardedShowFailed.Invoke();
        if (callback) callback();
        return;
    }

    m_rewardedStarted.Invoke();
    m_isRewardShowing = true;
    m_endTimer = engine::Observable::Timer(Config().DelayToEndAds(),
                                           [this, callback = std::move(callback)] { EndSimulation(callback); });
}

void VarnoAdsSimulator::EndSimulation(const AdCallback& callback) {
    // The video counts as running until its outcome has been played out, so a request
    // made from a handler is refused; cleared even when a handler throws, or the
    // simulator would refuse every request from then on.
    struct ClearShowing {
        bool& showing;
        ~ClearShowing() { showing = false; }
    } clear{m_isRewardShowing};

    m_rewardedRewarded.Invoke();
    if (callback) callback();
}

bool VarnoAdsSimulator::ShowInterstitial(const std::string& placement) {
    // No interstitial exists here: callers waiting for its end go on at once.
    (void)placement;
    return false;
}

}  // namespace varno
