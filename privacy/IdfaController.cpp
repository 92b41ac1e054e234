/*
 * Runs the tracking-consent step: decide whether to prompt, ask the plugin, poll it every frame
 * and report the answer to analytics. ShowRequest is the entry point and needs the analytics,
 * plugin and version set first, by Inject or the constructor with arguments. Every path ends by
 * setting m_completed, which is what IdfaWaiter polls. A stored flag carries over between runs so
 * that the prompt is not repeated.
 */
#include "privacy/IdfaController.h"

#include "analytics/contract/IAnalytics.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/Observable.h"
#include "privacy/PrivacySettings.h"
#include "privacy/TrackingAuthorization.h"

#include <charconv>
#include <vector>

namespace varno {
namespace {

// The numbers of a dotted version; none when a part is not a number.
std::optional<std::vector<int>> VersionParts(std::string_view version) {
    std::vector<int> parts;
    while (true) {
        // With no dot left, find gives npos and substr takes the whole rest, so the last part goes
        // through the same checks. "17.0.1" gives 17, 0, 1.
        const auto dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "5b". An empty part covers "", "14." and "14..5"; the sign check is needed because
        // from_chars accepts a minus.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0) return std::nullopt;
        parts.push_back(number);
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

}  // namespace

IdfaController::IdfaController() { m_analyticsParams.Set("popup_type", std::string("native")); }

IdfaController::IdfaController(IAnalytics& analytics, ITrackingAuthorization& plugin, std::string osVersion)
    : IdfaController() {
    m_analytics = &analytics;
    m_plugin = &plugin;
    m_osVersion = std::move(osVersion);
}

void IdfaController::Inject(engine::DiContainer& container) {
    m_analytics = &container.Resolve<IAnalytics>();
    m_plugin = &container.Resolve<ITrackingAuthorization>();
    m_osVersion = container.Resolve<PrivacySettings>().iosVersion;
}

bool IdfaController::IsRequestShowed() { return engine::PlayerPrefs::GetInt(SHOWED_KEY, 0) != 0; }

void IdfaController::SetIsRequestShowed(bool showed) { engine::PlayerPrefs::SetInt(SHOWED_KEY, showed ? 1 : 0); }

bool IdfaController::IsVersionAtLeast(std::string_view version, std::string_view minimum) {
    const auto have = VersionParts(version);
    const auto need = VersionParts(minimum);
    if (!have || !need) return false;
    for (std::size_t i = 0; i < std::max(have->size(), need->size()); ++i) {
        // A missing part counts as 0, so "14.5" and "14.5.0" are equal and "14" is below "14.5".
        // Parts compare as numbers: "14.10" is above "14.5" because 10 > 5, where a text
        // comparison would say the opposite.
        const int a = i < have->size() ? (*have)[i] : 0;
        const int b = i < need->size() ? (*need)[i] : 0;
        if (a != b) return a > b;
    }
    return true;
}

void IdfaController::ShowRequest() {
    if (!engine::Application::IsIos() || !IsVersionAtLeast(m_osVersion, MIN_IOS_VERSION) || IsRequestShowed()) {
        m_completed = true;
        return;
    }
    // Set before the prompt rather than after the answer, so a later ShowRequest skips the prompt
    // even if no answer ever came.
    SetIsRequestShowed(true);
    m_plugin->RequestAuthorization();
    WaitResult();
}

void IdfaController::WaitResult() {
    // The handle is a member: the check ends with the controller.
    m_disposable = engine::Observable::EveryUpdate([this] {
        if (!m_plugin->Completed()) return;
        m_disposable.Dispose();
        OnResult();
    });
}

void IdfaController::OnResult() {
    const AuthorizationStatus status = m_plugin->Result();
    // Only a clear yes or no is sent as an event. RESTRICTED and NOT_DETERMINED are just logged,
    // but they still complete the step, so start-up is not held back by them.
    if (status == AuthorizationStatus::DENIED)
        m_analytics->CustomEvent("popup_idfa_deny", &m_analyticsParams, AnalyticsType::Default, true);
    else if (status == AuthorizationStatus::AUTHORIZED)
        m_analytics->CustomEvent("popup_idfa_allow", &m_analyticsParams, AnalyticsType::Default, true);
    engine::Log::Info("IDFA AuthorizationStatus: {}", ToString(status));
    m_completed = true;
}

}  // namespace varno
