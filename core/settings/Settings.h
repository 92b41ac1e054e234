#pragma once
// The settings file (--settings FILE, or settings.json in the data folder): one JSON object
// with a section per service. Each service reads its own section into a plain record of
// defaults:
//
//   struct AdsSettings {
//       double fillRate = 1.0;
//       std::string rewardedUnit;
//       void Read(SettingsReader& r) { r.Member("fillRate", fillRate); r.Secret("rewardedUnit", rewardedUnit); }
//   };
//   AdsSettings ads = Settings::Global().Read<AdsSettings>("ads");
//
// A missing file or section gives the defaults. A member of the wrong type is one error
// line naming the section and member, and that service keeps all its defaults (half a
// configuration is worse than none). Members nobody reads are warned about once. Values are
// never written to the log; a secret (a key or token) is not even hinted at.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class SettingsReader {
public:
    SettingsReader(std::string section, const nlohmann::json* values);

    void Member(std::string_view name, bool& value);
    void Member(std::string_view name, int& value);
    void Member(std::string_view name, double& value);
    void Member(std::string_view name, float& value);
    void Member(std::string_view name, std::string& value);
    // A key or token: read like a text, and marked so that nothing about it is logged.
    void Secret(std::string_view name, std::string& value) { Member(name, value); }

    // The first wrong member ("ads.fillRate is not a number"); empty when all were fine.
    const std::string& Error() const { return m_error; }
    // Members of the section that no Member call asked for.
    std::vector<std::string> Unread() const;

private:
    const nlohmann::json* Find(std::string_view name, bool (nlohmann::json::*kind)() const noexcept,
                               const char* kindName);

    std::string m_section;
    const nlohmann::json* m_values;
    std::set<std::string, std::less<>> m_read;
    std::string m_error;
};

class Settings {
public:
    // The settings of the running program (empty until a file is loaded).
    static Settings& Global();

    // Reads `path`. A missing file is fine (false, nothing logged when `optional`); an
    // unreadable or malformed one is one error line and leaves the settings empty.
    bool LoadFile(const std::filesystem::path& path, bool optional = false);
    // Reads a JSON object from text (tests, tools); false and one error line otherwise.
    bool LoadText(std::string_view text, std::string_view origin = "settings");
    void Clear();

    bool HasSection(std::string_view section) const;

    // The record of `section`: its defaults, overwritten by the members present.
    template <typename T>
    T Read(std::string_view section) const {
        T values;
        SettingsReader reader(std::string(section), FindSection(section));
        values.Read(reader);
        if (!Finish(section, reader)) return T{};
        return values;
    }

private:
    const nlohmann::json* FindSection(std::string_view section) const;
    // Logs the outcome of one read; false when the section must fall back to its defaults.
    bool Finish(std::string_view section, const SettingsReader& reader) const;

    nlohmann::json m_root = nlohmann::json::object();
    std::string m_origin = "settings";
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace varno
