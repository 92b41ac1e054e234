#pragma once
// What a mapping run reports when remote values could not be used: each affected key with
// the value received and the value applied instead, and the application's version.
#include <string>
#include <vector>

namespace varno {

struct AffectedParameter {
    std::string ParameterName;
    std::string ReceivedValue;
    std::string AppliedValue;
};

struct RemoteConfigIssue {
    std::string applicationVersion;
    std::vector<AffectedParameter> affectedParameters;

    // {"applicationVersion": ..., "affectedParameters": [{"ParameterName": ..., ...}]}
    std::string ToJson() const;
    // The log line: the JSON in lower case after "[remote_config_issue]: ".
    std::string ReportText() const;
};

}  // namespace varno
