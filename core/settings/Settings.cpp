/*
 * Turns the sections of one JSON object into typed records. A load replaces the root object and
 * the origin named in log lines. A read then wraps one section in a SettingsReader, whose Member
 * calls overwrite defaults in place, and Finish logs what went wrong and decides whether the
 * filled record may be used. The reader only points into the root object, so no load or clear may
 * run while a reader is in use.
 */
#include "core/settings/Settings.h"

#include "engine/debug/Log.h"

#include <fstream>
#include <sstream>

namespace varno {

using Json = nlohmann::json;

SettingsReader::SettingsReader(std::string section, const Json* values)
    : m_section(std::move(section)), m_values(values) {}

// The kind test comes in as a pointer to a Json member function, so the Member overloads share one
// lookup. An absent member, a null one and one of the wrong kind all give nullptr, which leaves
// the caller's value as it was; only the wrong kind is an error.
const Json* SettingsReader::Find(std::string_view name, bool (Json::*kind)() const noexcept, const char* kindName) {
    // Noted before any lookup, so a member that turns out null or of the wrong kind is still not
    // reported as unknown.
    m_read.emplace(name);
    if (!m_values) return nullptr;
    auto it = m_values->find(name);
    if (it == m_values->end() || it->is_null()) return nullptr;
    if (!((*it).*kind)()) {
        // Only the first error is kept; later Member calls still run and are still noted as read.
        if (m_error.empty()) m_error = m_section + "." + std::string(name) + " is not " + kindName;
        return nullptr;
    }
    return &*it;
}

void SettingsReader::Member(std::string_view name, bool& value) {
    if (const Json* found = Find(name, &Json::is_boolean, "true or false")) value = found->get<bool>();
}

void SettingsReader::Member(std::string_view name, int& value) {
    // A number written as 2.0 is parsed as floating point and fails this test, even though its
    // value is whole.
    const Json* found = Find(name, &Json::is_number_integer, "a whole number");
    if (!found) return;
    // Read wide first, so the range is tested before narrowing: 3000000000 is above INT32_MAX
    // (2147483647) and becomes an error instead of a wrapped int.
    const auto number = found->get<long long>();
    if (number < INT32_MIN || number > INT32_MAX) {
        if (m_error.empty()) m_error = m_section + "." + std::string(name) + " is out of range";
        return;
    }
    value = static_cast<int>(number);
}

void SettingsReader::Member(std::string_view name, double& value) {
    // This test also accepts integers, so 1 is as good as 1.0 here.
    if (const Json* found = Find(name, &Json::is_number, "a number")) value = found->get<double>();
}

void SettingsReader::Member(std::string_view name, float& value) {
    if (const Json* found = Find(name, &Json::is_number, "a number")) value = found->get<float>();
}

void SettingsReader::Member(std::string_view name, std::string& value) {
    if (const Json* found = Find(name, &Json::is_string, "a text")) value = found->get<std::string>();
}

// Meaningful only after the record has made its Member calls, since the answer is the section's
// keys minus the names asked for so far.
std::vector<std::string> SettingsReader::Unread() const {
    std::vector<std::string> unread;
    if (!m_values) return unread;
    for (auto it = m_values->begin(); it != m_values->end(); ++it)
        if (!m_read.count(it.key())) unread.push_back(it.key());
    return unread;
}

Settings& Settings::Global() {
    static Settings settings;
    return settings;
}

bool Settings::LoadFile(const std::filesystem::path& path, bool optional) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined is treated as
    // missing.
    if (!std::filesystem::exists(path, error)) {
        if (!optional) engine::Log::Error("Settings file {} not found; services keep their defaults", path.string());
        // Values of an earlier load must not survive a failed one, so each failing path empties
        // the settings.
        Clear();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        engine::Log::Error("Settings file {} could not be read; services keep their defaults", path.string());
        Clear();
        return false;
    }
    return LoadText(text.str(), path.string());
}

bool Settings::LoadText(std::string_view text, std::string_view origin) {
    Clear();
    // With exceptions turned off, malformed text gives a discarded value, tested below together
    // with valid JSON that is no object, such as [1, 2].
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // The text itself may hold keys: only where it came from is logged.
        engine::Log::Error("Settings {} is not a JSON object; services keep their defaults", origin);
        return false;
    }
    m_root = std::move(parsed);
    m_origin = std::string(origin);
    return true;
}

void Settings::Clear() {
    m_root = Json::object();
    m_origin = "settings";
    // Forgetting the warnings lets a newly loaded text report its own problems, even ones the
    // previous text had too.
    m_warned.clear();
}

bool Settings::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

const Json* Settings::FindSection(std::string_view section) const {
    auto it = m_root.find(section);
    if (it == m_root.end()) return nullptr;
    if (!it->is_object()) {
        const std::string key = std::string(section) + ":not-object";
        // The insert succeeds only the first time, so repeated reads of the section log one line.
        // The set is mutable because reading is const.
        if (m_warned.insert(key).second)
            engine::Log::Error("Settings {}: section \"{}\" is not an object; its service keeps its defaults",
                               m_origin, section);
        return nullptr;
    }
    return &*it;
}

bool Settings::Finish(std::string_view section, const SettingsReader& reader) const {
    for (const std::string& member : reader.Unread()) {
        const std::string key = std::string(section) + "." + member;
        if (m_warned.insert(key).second)
            engine::Log::Warning("Settings {}: unknown member {} is ignored", m_origin, key);
    }
    // Unknown members alone do not fail the read; only a reader error makes the caller drop the
    // filled record.
    if (reader.Error().empty()) return true;
    const std::string key = std::string(section) + ":error";
    if (m_warned.insert(key).second)
        engine::Log::Error("Settings {}: {}; section \"{}\" keeps its defaults", m_origin, reader.Error(), section);
    return false;
}

}  // namespace varno
