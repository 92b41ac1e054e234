/*
 * Builds an event's one-line log text.
 */
#include "analytics/contract/AnalyticsEvent.h"

namespace varno {

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    for (const auto& [name, value] : m_parameters) {
        text += '"';
        text += name;
        text += "\": \"";
        text += varno::ToString(value);
        text += "\", ";
    }
    // Every parameter appends a trailing comma and space; without parameters there is none, and
    // cutting would eat the opening bracket.
    if (!m_parameters.Empty()) text.resize(text.size() - 2);
    text += ')';
    return text;
}

}  // namespace varno
