/*
 * Reads the Amplitude and Facebook SDK sections. The Amplitude numbers are clamped once all are
 * read, so code that uses them can rely on the ranges below.
 */
#include "analytics/routing/AmplitudeSettings.h"

#include "core/settings/Settings.h"

#include <algorithm>

namespace varno {

void AmplitudeSettings::Read(SettingsReader& r) {
    r.Secret("apiKey", apiKey);
    r.Secret("apiKeyIos", apiKeyIos);
    r.Member("serverUrl", serverUrl);
    r.Member("devServerUrl", devServerUrl);
    r.Member("batchSize", batchSize);
    r.Member("maxQueue", maxQueue);
    r.Member("flushSeconds", flushSeconds);
    r.Member("retryBaseSeconds", retryBaseSeconds);
    r.Member("retryMaxSeconds", retryMaxSeconds);
    r.Member("timeoutSeconds", timeoutSeconds);
    // Values that would stall or flood delivery are brought into range rather than refused.
    batchSize = std::clamp(batchSize, 1, 2000);
    maxQueue = std::clamp(maxQueue, 1, 100000);
    flushSeconds = std::clamp(flushSeconds, 0.0, 3600.0);
    retryBaseSeconds = std::clamp(retryBaseSeconds, 0.01, 3600.0);
    // The lower bound is the base clamped just above, so this line must follow it: a base of 100
    // with a maximum of 60 gives a maximum of 100.
    retryMaxSeconds = std::clamp(retryMaxSeconds, retryBaseSeconds, 86400.0);
    timeoutSeconds = std::clamp(timeoutSeconds, 0.1, 600.0);
}

void FacebookSdkSettings::Read(SettingsReader& r) { r.Member("initSucceeds", initSucceeds); }

}  // namespace varno
