/*
 * Keeps event parameters in a vector scanned from the front, so insertion order survives and each
 * lookup is linear. Add and At search through Find, while Set and Remove run their own search.
 * Names stay unique because Add refuses a present name and Set overwrites it.
 */
#include "analytics/contract/AnalyticsParameters.h"

#include "engine/debug/ValueText.h"

#include <algorithm>
#include <stdexcept>

namespace varno {

std::string ToString(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatToString(v); }
        std::string operator()(double v) const { return DoubleToString(v); }
    };
    return std::visit(Visitor{}, value);
}

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) Add(name, value);
}

void AnalyticsParameters::Add(std::string name, AnalyticsValue value) {
    // Checked before the move below, which would leave no name for the error text.
    if (Contains(name))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    m_entries.emplace_back(std::move(name), std::move(value));
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            // The entry keeps its position: setting a in (a, b) still lists a first.
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

bool AnalyticsParameters::Remove(std::string_view name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [name](const Entry& e) { return e.first == name; });
    if (it == m_entries.end()) return false;
    // Later entries shift down by one, so the remaining order holds.
    m_entries.erase(it);
    return true;
}

// The pointer aims into the vector, so adding or removing entries afterwards can leave it
// dangling.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
    for (const auto& entry : m_entries)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

const AnalyticsValue& AnalyticsParameters::At(std::string_view name) const {
    if (const auto* value = Find(name)) return *value;
    throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
}

}  // namespace varno
