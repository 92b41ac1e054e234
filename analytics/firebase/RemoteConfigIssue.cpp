/*
 * Turns an issue into indented JSON with its keys in the order written, and into a log line made
 * from that same JSON, lower-cased as a whole, values as well as keys.
 */
#include "analytics/firebase/RemoteConfigIssue.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace varno {

std::string RemoteConfigIssue::ToJson() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const auto& p : affectedParameters)
        parameters.push_back(
            {{"ParameterName", p.ParameterName}, {"ReceivedValue", p.ReceivedValue}, {"AppliedValue", p.AppliedValue}});
    const nlohmann::ordered_json issue = {{"applicationVersion", applicationVersion},
                                          {"affectedParameters", std::move(parameters)}};
    // Received values may hold bytes that are not UTF-8; the replace handler substitutes them,
    // where the default one would throw.
    return issue.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string RemoteConfigIssue::ReportText() const {
    std::string text = ToJson();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "[remote_config_issue]: " + text;
}

}  // namespace varno
