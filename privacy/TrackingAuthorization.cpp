/*
 * Converts authorization statuses to and from text, and plays the part of the system prompt with a
 * delayed, preset answer. One name table serves both directions, so a new status needs a single
 * new row here.
 */
#include "privacy/TrackingAuthorization.h"

#include "engine/reactive/Observable.h"

#include <array>
#include <cctype>
#include <string>

namespace varno {
namespace {

constexpr std::array<std::pair<AuthorizationStatus, std::string_view>, 4> kNames = {{
    {AuthorizationStatus::NOT_DETERMINED, "NOT_DETERMINED"},
    {AuthorizationStatus::RESTRICTED, "RESTRICTED"},
    {AuthorizationStatus::DENIED, "DENIED"},
    {AuthorizationStatus::AUTHORIZED, "AUTHORIZED"},
}};

}  // namespace

std::string_view ToString(AuthorizationStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    // Reached only by a value outside the table, such as one cast from an unknown number.
    return "NOT_DETERMINED";
}

bool TryParseAuthorizationStatus(std::string_view text, AuthorizationStatus& out) {
    std::string upper(text);
    // The table is in capitals, so "denied" and "Denied" both become "DENIED". The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [value, name] : kNames)
        if (upper == name) {
            out = value;
            return true;
        }
    return false;
}

void SimulatedTrackingAuthorization::RequestAuthorization() {
    ++m_prompts;
    // Time scale is ignored, so a paused or slowed game does not hold back the answer.
    engine::Observable::Timer(m_alive, m_delaySeconds, [this] {
        // The result is set before the completed flag, keeping the rule that a completed prompt
        // has its final answer.
        m_result = m_answer;
        m_completed = true;
    }, /*ignoreTimeScale=*/true).Detach();
}

}  // namespace varno
