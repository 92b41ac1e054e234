#pragma once
// The tracking-consent step of start-up on iOS. On iOS 14.5 or later the system prompt is
// shown once per installation (remembered in "IDFA_REQUEST_SHOWED"); the user's answer is
// then awaited and reported ("popup_idfa_allow" or "popup_idfa_deny"). Otherwise, and on
// every later start, the step ends at once.
#include "analytics/contract/AnalyticsParameters.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
}

class IAnalytics;
class ITrackingAuthorization;

class IdfaController {
public:
    static constexpr std::string_view MIN_IOS_VERSION = "14.5";
    static constexpr std::string_view SHOWED_KEY = "IDFA_REQUEST_SHOWED";

    IdfaController();
    IdfaController(IAnalytics& analytics, ITrackingAuthorization& plugin, std::string osVersion);
    void Inject(engine::DiContainer& container);

    static bool IsRequestShowed();
    static void SetIsRequestShowed(bool showed);
    // Whether `version` ("14.5", "17.0.1") is at least `minimum`; false for one that does not read.
    static bool IsVersionAtLeast(std::string_view version, std::string_view minimum);

    void ShowRequest();
    bool Completed() const { return m_completed; }

private:
    // Checks the prompt once per frame until it has been answered, then reports the answer.
    void WaitResult();
    void OnResult();

    IAnalytics* m_analytics = nullptr;
    ITrackingAuthorization* m_plugin = nullptr;
    std::string m_osVersion;
    bool m_completed = false;
    AnalyticsParameters m_analyticsParams;
    engine::Subscription m_disposable;
};

}  // namespace varno
