#include "analytics/sdk/AnalyticsJournal.h"

#include "engine/debug/Log.h"
#include "engine/prefs/PrivateFiles.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace varno {

AnalyticsJournal& AnalyticsJournal::Global() {
    static AnalyticsJournal journal;
    return journal;
}

bool AnalyticsJournal::Open(const std::filesystem::path& path) {
    Close();
    // What the player did is theirs alone: a journal this makes is the owner's only.
    std::error_code ignored;
    engine::CreatePrivateFile(path, ignored);
    m_out.open(path, std::ios::app | std::ios::binary);
    if (!m_out.is_open()) {
        engine::Log::Error("Analytics journal {} cannot be opened: analytics events are not journaled",
                           path.string());
        return false;
    }
    return true;
}

void AnalyticsJournal::Close() {
    if (m_out.is_open()) m_out.close();
}

double AnalyticsJournal::Now() const {
    if (m_time) return m_time();
    if (auto* engine = engine::Engine::TryCurrent()) return engine->Time().realtimeSinceStartup;
    return 0.0;
}

void AnalyticsJournal::Write(std::string_view service, std::string_view event, Json params) {
    if (!m_out.is_open() && !m_keep) return;
    Json line = Json::object();
    // Milliseconds are plenty, and a rounded value reads the same on every run.
    line["t"] = std::round(Now() * 1000.0) / 1000.0;
    line["service"] = service;
    line["event"] = event;
    line["params"] = params.is_null() ? Json::object() : std::move(params);
    // Texts from outside (a server's answer in a parameter) may not be UTF-8: replaced, not thrown.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (m_out.is_open()) {
        m_out << text << '\n';
        m_out.flush();
    }
    if (m_keep) m_lines.push_back(std::move(text));
}

}  // namespace varno
