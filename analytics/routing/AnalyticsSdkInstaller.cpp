/*
 * Creates the SDK objects and binds each one under its interface, so the adapters and managers
 * depend on interfaces alone. All of them write to one shared journal. The Amplitude client also
 * takes its delivery limits and queue file from here, which is why its settings are read before it
 * is made.
 */
#include "analytics/routing/AnalyticsSdkInstaller.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "analytics/routing/AmplitudeSettings.h"
#include "analytics/sdk/AmplitudeSdk.h"
#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/AppMetricaSdk.h"
#include "analytics/sdk/AppsFlyerSdk.h"
#include "analytics/sdk/FacebookSdk.h"
#include "analytics/sdk/FirebaseAnalyticsSdk.h"
#include "core/settings/Settings.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"

namespace varno {
namespace {

// Pending Amplitude events are kept next to the preference store (the data folder); with a
// store in memory only (tests), in memory as well.
std::filesystem::path AmplitudeQueueFile() {
    // Without a running engine there is no preference store to ask, and the empty path returned
    // means no file.
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return {};
    const std::filesystem::path& store = engine->Get<engine::Preferences>().Store().Path();
    if (store.empty()) return {};
    // A store at data/prefs.json puts the queue file in data.
    return store.parent_path() / AmplitudeUploader::QueueFileName;
}

}  // namespace

void AnalyticsSdkInstaller::InstallBindings(engine::DiContainer& c) {
    AnalyticsJournal& journal = AnalyticsJournal::Global();
    const Settings& settings = Settings::Global();

    // The one flag both sides of the Firebase start share; another installer may have bound it.
    if (!c.HasBinding<FirebaseReadiness>()) c.Bind<FirebaseReadiness>().AsSingle();

    // The cast to the interface pointer makes the instance match the bound type; the shared
    // pointer still destroys the concrete object.
    c.Bind<IAppMetricaSdk>().FromInstance(std::shared_ptr<IAppMetricaSdk>(std::make_shared<AppMetricaSdk>(journal)));
    c.Bind<IAppsFlyerSdk>().FromInstance(std::shared_ptr<IAppsFlyerSdk>(std::make_shared<AppsFlyerSdk>(journal)));
    // This section is not bound; its one value is handed straight to the simulated SDK.
    const auto facebook = settings.Read<FacebookSdkSettings>(FacebookSdkSettings::Section);
    c.Bind<IFacebookSdk>().FromInstance(
        std::shared_ptr<IFacebookSdk>(std::make_shared<FacebookSdk>(journal, facebook.initSucceeds)));
    c.Bind<IFirebaseAnalyticsSdk>().FromInstance(
        std::shared_ptr<IFirebaseAnalyticsSdk>(std::make_shared<FirebaseAnalyticsSdk>(journal)));

    // One object serves two readers: the Amplitude adapter resolves it for the key and endpoints,
    // and the lines below copy its delivery numbers. Its Read has already clamped those numbers,
    // so they are copied without further checks.
    auto amplitude = std::make_shared<AmplitudeSettings>(settings.Read<AmplitudeSettings>(AmplitudeSettings::Section));
    c.Bind<AmplitudeSettings>().FromInstance(amplitude);
    AmplitudeDelivery delivery;
    delivery.upload.batchSize = amplitude->batchSize;
    delivery.upload.maxQueue = amplitude->maxQueue;
    delivery.upload.flushSeconds = amplitude->flushSeconds;
    delivery.upload.retryBaseSeconds = amplitude->retryBaseSeconds;
    delivery.upload.retryMaxSeconds = amplitude->retryMaxSeconds;
    delivery.upload.timeoutSeconds = amplitude->timeoutSeconds;
    // Set before the client is made, because delivery is moved into it and must not be used
    // afterwards.
    delivery.queueFile = AmplitudeQueueFile();
    c.Bind<IAmplitudeSdk>().FromInstance(
        std::shared_ptr<IAmplitudeSdk>(std::make_shared<AmplitudeClient>(journal, std::move(delivery))));
}

}  // namespace varno
