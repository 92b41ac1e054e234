#include "analytics/firebase/FirebaseWaiter.h"

#include "analytics/firebase/FirebaseConfig.h"
#include "analytics/firebase/FirebaseManager.h"
#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"

namespace varno {

void FirebaseWaiter::Inject(engine::DiContainer& container) {
    m_config = &container.Resolve<FirebaseConfig>();
    m_firebaseManager = &container.Resolve<FirebaseManager>();
}

void FirebaseWaiter::Execute() {
    if (!m_config->IsRemoteConfigEnable()) {
        Complete(true);
        return;
    }
    if (m_firebaseManager->IsFetchTried().Value()) {
        m_firebaseManager->UpdateConfigs(!m_firebaseManager->IsFetched().Value());
        Complete(true);
        return;
    }
    // Both handles are members: they end with the waiter, so neither callback outlives it.
    // The manager is a component: if it goes first, the wait just ends.
    m_managerAlive = m_firebaseManager->LifetimeToken();
    m_subscribers.push_back(m_firebaseManager->IsFetchTried().Subscribe(
        [this](bool) { Finish(!m_firebaseManager->IsFetched().Value()); }, /*notifyCurrent=*/false));
    m_subscribers.push_back(engine::Observable::Timer(
        m_config->WaitRemotesTimeout(), [this] { Finish(true); }, /*ignoreTimeScale=*/true));
}

void FirebaseWaiter::Finish(bool isTimeOut) {
    if (m_subscribers.empty()) return;
    // Released after this call: the subscription running it must not go from under it.
    auto ended = std::move(m_subscribers);
    m_subscribers.clear();
    if (!m_managerAlive.expired()) m_firebaseManager->UpdateConfigs(isTimeOut);
    Complete(true);
    for (auto& subscription : ended) subscription.Dispose();
}

}  // namespace varno
