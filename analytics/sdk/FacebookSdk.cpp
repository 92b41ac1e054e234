/*
 * Journals app events once initialised; one logged before that is dropped, not held for later.
 */
#include "analytics/sdk/FacebookSdk.h"

#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/ParametersJson.h"
#include "engine/runtime/Engine.h"

namespace varno {

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) {
    (void)onHideUnity;  // nothing here ever covers the game's view
    engine::Engine::Current().Dispatcher().Post(
        [self = engine::Ref<FacebookSdk>(this), done = std::move(onInitComplete)] {
            // The task may run after the SDK is gone: then neither the flag is set nor the
            // callback run.
            FacebookSdk* sdk = self.Get();
            if (!sdk) return;
            // Set before the callback, which may thus log events at once. The callback runs after
            // a failed initialisation too, so only IsInitialized tells the two apart.
            sdk->m_initialized = sdk->m_initSucceeds;
            if (done) done();
        });
}

void FacebookSdk::LogAppEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!m_initialized) return;
    m_journal->Write("Facebook", name, ToJson(parameters));
}

}  // namespace varno
