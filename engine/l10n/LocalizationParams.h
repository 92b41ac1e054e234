#pragma once
// Parameters of translations. A text may name parameters as "{[COUNT]}"; their values come
// from parameter sources: first those given with the lookup, then the object's own
// (LocalizationParamsManager next to a Localize), then the global sources of the
// LocalizationManager. A parameter no source knows stays in the text as written.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {

class ILocalizationParamsSource {
public:
    virtual ~ILocalizationParamsSource() = default;
    virtual std::optional<std::string> GetParameterValue(std::string_view name) const = 0;
};

// A plain table of parameter values.
class LocalizationParams : public ILocalizationParamsSource {
public:
    void SetParameterValue(std::string name, std::string value) { m_values[std::move(name)] = std::move(value); }
    bool RemoveParameter(std::string_view name);
    void Clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }

    std::optional<std::string> GetParameterValue(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace varno::engine
