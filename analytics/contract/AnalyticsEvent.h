#pragma once
// One analytics event as it travels to the services: a name and its parameters.
#include "analytics/contract/AnalyticsParameters.h"

#include <string>

namespace varno {

class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const AnalyticsParameters& Parameters() const { return m_parameters; }

    // Adds one parameter and returns the event, so additions chain. A name may occur
    // only once per event: a second one throws std::invalid_argument.
    AnalyticsEvent& AddParameter(std::string name, AnalyticsValue value) & {
        m_parameters.Add(std::move(name), std::move(value));
        return *this;
    }
    AnalyticsEvent&& AddParameter(std::string name, AnalyticsValue value) && {
        m_parameters.Add(std::move(name), std::move(value));
        return std::move(*this);
    }

    // For log lines: name ("a": "1", "b": "x"), or name () without parameters.
    std::string ToString() const;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;

private:
    std::string m_name;
    AnalyticsParameters m_parameters;
};

}  // namespace varno
