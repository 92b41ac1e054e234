/*
 * Takes log calls, stamps them with the time and passes them as records to the registered sinks.
 * All entry points share one LogState. Log::Write filters by level, takes the stamp and a copy of
 * the sink list under the mutex, then calls the sinks with the mutex released. The stderr and file
 * sinks turn a record into text through FormatLogLine, while LogCapture registers a sink that
 * keeps the records themselves for its queries.
 */
#include "engine/debug/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace varno::engine {
namespace {

class StderrSink final : public ILogSink {
public:
    void Write(const LogRecord& r) override {
        // The newline is added before the write so the whole line goes out in one fwrite call and
        // lines from several threads do not mix.
        std::string line = FormatLogLine(r);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
};

// The mutex guards the sink list, the stderr switch and the time source. The level is atomic
// instead, so it can be tested without the lock.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::shared_ptr<ILogSink> stderrSink = std::make_shared<StderrSink>();
    bool stderrEnabled = true;
    std::atomic<int> minLevel{static_cast<int>(LogLevel::Info)};
    std::function<double()> timeSource;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Built on the first call, so logging from another static object's constructor finds it ready. The
// default clock counts from that moment.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "info";
}

// The match is exact and lower case; on failure `level` keeps its old value.
bool TryParseLogLevel(std::string_view text, LogLevel& level) {
    if (text == "info") level = LogLevel::Info;
    else if (text == "warning") level = LogLevel::Warning;
    else if (text == "error") level = LogLevel::Error;
    else return false;
    return true;
}

void Log::Write(LogLevel level, std::string text) {
    auto& s = State();
    // Relies on the enum values rising with severity.
    if (static_cast<int>(level) < s.minLevel.load()) return;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    LogRecord record;
    {
        std::lock_guard lock(s.mutex);
        // The time source runs with the mutex held, so it must not log or register sinks itself:
        // the mutex is not recursive.
        record.seconds = s.timeSource ? s.timeSource()
                                      : std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
        // Copying the pointers lets a sink log or remove itself without a deadlock and keeps it
        // alive until its Write returns. A sink removed meanwhile may still get this record.
        sinks = s.sinks;
        if (s.stderrEnabled) sinks.push_back(s.stderrSink);
    }
    record.level = level;
    record.text = std::move(text);
    for (auto& sink : sinks) sink->Write(record);
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = static_cast<int>(level); }
LogLevel Log::MinLevel() { return static_cast<LogLevel>(State().minLevel.load()); }

// An empty function brings the default steady clock back.
void Log::SetTimeSource(std::function<double()> seconds) {
    std::lock_guard lock(State().mutex);
    State().timeSource = std::move(seconds);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

// Compares by pointer and removes every entry of a sink that was added twice; an unknown sink
// changes nothing.
void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

std::string FormatLogLine(const LogRecord& record) {
    std::string line = fmt::format("{:.3f} {} ", record.seconds, ToString(record.level));
    line.reserve(line.size() + record.text.size());
    for (char c : record.text) {
        // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and be
        // escaped as control characters.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += c;
        else if (byte < 0x20 || byte == 0x7f) line += fmt::format("\\x{:02x}", byte);
        else line += c;
    }
    return line;
}

FileLogSink::FileLogSink(const std::string& path, std::uintmax_t maxBytes) : m_path(path), m_maxBytes(maxBytes) {
    OpenForAppend();
}

FileLogSink::~FileLogSink() {
    if (m_file) std::fclose(m_file);
}

void FileLogSink::OpenForAppend() {
    // The mode applies only when the file is created; an existing file keeps its permissions.
    int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return;
    m_file = ::fdopen(fd, "a");
    if (!m_file) {
        ::close(fd);
        return;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(m_path, ec);
    // Text left from an earlier run counts towards the limit.
    m_size = ec ? 0 : size;
}

// Needs an open file. If reopening fails, m_file stays null and later writes are dropped.
void FileLogSink::Rotate() {
    std::fclose(m_file);
    m_file = nullptr;
    std::error_code ec;
    std::filesystem::rename(m_path, m_path + ".1", ec);
    OpenForAppend();
    m_size = 0;
}

void FileLogSink::Write(const LogRecord& r) {
    if (!m_file) return;
    std::string line = FormatLogLine(r);
    line += '\n';
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits and a 20-byte line
    // rotates first. The test for an empty file lets a line longer than the limit be written
    // without rotating.
    if (m_size > 0 && m_size + line.size() > m_maxBytes) {
        Rotate();
        if (!m_file) return;
    }
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fflush(m_file);
    m_size += line.size();
}

// Has its own mutex because Log::Write calls sinks outside the log's lock, possibly from several
// threads.
class LogCapture::Sink final : public ILogSink {
public:
    void Write(const LogRecord& r) override {
        std::lock_guard lock(mutex);
        records.push_back(r);
    }
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) { Log::AddSink(m_sink); }
// A Log::Write in progress may still hold the sink, so shared ownership lets it outlive the
// capture.
LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

// Returns a copy, so the queries below walk it without holding the lock.
std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(m_sink->mutex);
    return m_sink->records;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& r : Records())
        if (r.level == level) out.push_back(r.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& r : Records())
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

// Counts records, not occurrences within a text; an empty `text` matches each record of the level.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& r : Records())
        if (r.level == level && r.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_sink->mutex);
    m_sink->records.clear();
}

void detail::LogCurrentException(std::string_view what) {
    try {
        // Rethrows the current exception to find its type, so this must run inside a catch block;
        // with no exception in flight, a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", what, e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}: unknown exception", what));
    }
}

}  // namespace varno::engine
