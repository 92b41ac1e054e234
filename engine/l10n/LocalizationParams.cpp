/*
 * Looks up and removes named values; an unknown name gives none, so callers can ask another
 * source, while a stored empty string counts as a value.
 */
#include "engine/l10n/LocalizationParams.h"

namespace varno::engine {

bool LocalizationParams::RemoveParameter(std::string_view name) {
    auto it = m_values.find(name);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

std::optional<std::string> LocalizationParams::GetParameterValue(std::string_view name) const {
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

}  // namespace varno::engine
