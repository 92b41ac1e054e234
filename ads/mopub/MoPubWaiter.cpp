/*
 * Starts the ad manager's SDK, then fires the signal and completes with true, even when the China
 * rule kept the SDK from starting.
 */
#include "ads/mopub/MoPubWaiter.h"

#include "ads/mopub/MoPubAdManager.h"
#include "core/services/ads/AdsInitedSignal.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace varno {

// Either this or the two-argument constructor must run before Execute, which uses both pointers
// unchecked.
void MoPubWaiter::Inject(engine::DiContainer& container) {
    m_manager = &container.Resolve<MoPubAdManager>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
}

void MoPubWaiter::Execute() {
    m_manager->InitializeMoPub();
    m_signalBus->Fire(AdsInitedSignal{m_manager->AdSystemName()});
    Complete(true);
}

}  // namespace varno
