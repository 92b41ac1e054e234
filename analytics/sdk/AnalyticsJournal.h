#pragma once
// The analytics journal: every analytics SDK writes what it receives here, one JSON object
// per line, so a run's analytics can be read back and compared:
//
//   {"t": 12.5, "service": "AppMetrica", "event": "game_start_level", "params": {...}}
//
// "t" is the run's own time (the frame clock's real time since start), so a fixed-step run
// writes the same journal each time. The parameters are written as the SDK received them.
// Lines are flushed as they are written: a crash keeps every event sent before it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class AnalyticsJournal {
public:
    using Json = nlohmann::ordered_json;

    // The journal of the running program (writes nowhere until opened).
    static AnalyticsJournal& Global();

    // Appends to `path` from now on; false (one error line) when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_out.is_open(); }

    // The source of "t"; by default the current engine's real time since start (0 without one).
    void SetTimeSource(std::function<double()> seconds) { m_time = std::move(seconds); }

    // Keeps every line written in memory as well (tests); off by default.
    void SetKeepLines(bool keep) { m_keep = keep; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }

    void Write(std::string_view service, std::string_view event, Json params);

private:
    double Now() const;

    std::ofstream m_out;
    std::function<double()> m_time;
    bool m_keep = false;
    std::vector<std::string> m_lines;
};

}  // namespace varno
