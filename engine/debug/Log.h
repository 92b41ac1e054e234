#pragma once
// The engine's log: three levels, any number of sinks (stderr, a file, an in-memory
// capture for tests). Every line is stamped with seconds since start from the clock
// the application installs.
#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view ToString(LogLevel level);
// Parses "info", "warning" or "error"; returns false for anything else.
bool TryParseLogLevel(std::string_view text, LogLevel& level);

struct LogRecord {
    double seconds = 0.0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string text);

    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are dropped before they reach any sink.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // A line at this level would be written (formatting is skipped for lines that would not).
    static bool Enabled(LogLevel level) { return level >= MinLevel(); }

    // The stamp source; defaults to a steady clock started with the process.
    static void SetTimeSource(std::function<double()> seconds);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Turns the stderr sink (present by default) on or off.
    static void SetStderrEnabled(bool enabled);
};

// The line a sink writes for a record: "<seconds> <level> <text>", where line breaks and other
// control characters of the text are escaped ("\n", "\r", "\x1b"), so a record is always
// exactly one line.
std::string FormatLogLine(const LogRecord& record);

// Writes log lines to a file, flushed per line so a crash keeps them. The file is the
// owner's alone (0600). Once it holds `maxBytes`, it is renamed to "<path>.1" (replacing
// the previous one) and a new file begins, so the log never takes more than twice that.
class FileLogSink final : public ILogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4 * 1024 * 1024;

    explicit FileLogSink(const std::string& path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~FileLogSink() override;
    bool IsOpen() const { return m_file != nullptr; }
    void Write(const LogRecord& record) override;

private:
    void OpenForAppend();
    void Rotate();

    std::string m_path;
    std::uintmax_t m_maxBytes;
    std::uintmax_t m_size = 0;
    std::FILE* m_file = nullptr;
};

// Keeps every line in memory while alive; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
};

namespace detail {
// Logs the exception being handled as "Exception in <what>: <its message>".
void LogCurrentException(std::string_view what);
}  // namespace detail

// Runs fn, logging any exception as an error instead of letting it escape. Used by
// the frame loop around every callback, as a game engine does.
template <typename Fn>
bool SafeInvoke(std::string_view what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        detail::LogCurrentException(what);
    }
    return false;
}

// As SafeInvoke, with what was called described from a format only when it throws: the
// callbacks of every frame pay nothing for their description.
template <typename Fn, typename... Args>
bool SafeInvokeAs(Fn&& fn, fmt::format_string<const Args&...> what, const Args&... args) {
    try {
        fn();
        return true;
    } catch (...) {
        detail::LogCurrentException(fmt::format(what, args...));
    }
    return false;
}

}  // namespace varno::engine
