#pragma once
// Parameters of an analytics event: an insertion-ordered dictionary from name to value.
// Order matters because services and log lines show parameters in the order they were
// added (the caller's own first, default parameters after them).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace varno {

// std::monostate is the null value.
using AnalyticsValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double>;

// The value's text form in log lines: null is empty, numbers in shortest round-trip form.
std::string ToString(const AnalyticsValue& value);

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    AnalyticsParameters() = default;
    // Entries are added in order; a repeated name throws as Add does.
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // Adds a new entry; throws std::invalid_argument when the name is already present.
    void Add(std::string name, AnalyticsValue value);
    // Replaces the value of an existing entry in place, or appends a new one.
    void Set(std::string name, AnalyticsValue value);
    bool Remove(std::string_view name);
    void Clear() { m_entries.clear(); }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The value under `name`, or nullptr.
    const AnalyticsValue* Find(std::string_view name) const;
    // The value under `name`; throws std::out_of_range when missing.
    const AnalyticsValue& At(std::string_view name) const;

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace varno
