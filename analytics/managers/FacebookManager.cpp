/*
 * Starts the Facebook SDK and publishes the outcome through reactive properties. TryInit either
 * activates the app at once or begins an Init whose callback finishes the work, so the result may
 * arrive after Awake has returned.
 */
#include "analytics/managers/FacebookManager.h"

#include "analytics/sdk/FacebookSdk.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Ref.h"

namespace varno {

void FacebookManager::Inject(engine::DiContainer& container) { m_sdk = &container.Resolve<IFacebookSdk>(); }

void FacebookManager::Awake() {
    RootSingletonManager::Awake();
    if (Instance() != this) return;  // a second manager: it is on its way out
    TryInit();
}

void FacebookManager::TryInit() {
    // The callback clears this flag on failure too, so TryInit can be called again after a failed
    // start.
    if (m_underInitialization) return;
    if (m_sdk->IsInitialized()) {
        m_sdk->ActivateApp();
        return;
    }
    m_underInitialization = true;
    // The manager may be gone when a callback runs, so both callbacks hold a Ref and check it
    // instead of capturing this.
    const engine::Ref<FacebookManager> self(this);
    m_sdk->Init(
        [self] {
            FacebookManager* manager = self.Get();
            if (!manager) return;
            manager->m_underInitialization = false;
            if (!manager->m_sdk->IsInitialized()) {
                engine::Log::Warning("Failed to Initialize the Facebook SDK");
                return;
            }
            manager->m_sdk->ActivateApp();
            manager->m_isInitialized.SetValue(true);
        },
        [self](bool shown) {
            if (FacebookManager* manager = self.Get()) manager->m_isGameViewShown.SetValue(shown);
        });
}

}  // namespace varno
