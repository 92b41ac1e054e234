/*
 * Starts the program under test as a child process, collects what it prints and how it ends, and
 * provides scratch folders for its data. RunZaffle builds the argument and environment lists,
 * forks, and reads both output streams through one pipe until it closes or the deadline passes;
 * then it kills the run if time is up and reaps it. An overrun or an unplanned signal becomes a
 * test failure here, while the exit code is left for the caller to check.
 */
#include "E2ESupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace e2e {

namespace {

// The process's environment with `extra` set over it, as execve takes it.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited variable that is also in extra is left out, because a lookup among two
        // entries of one name usually finds the first, here the inherited one.
        if (std::none_of(extra.begin(), extra.end(), [&](const auto& kv) { return kv.first == name; }))
            env.push_back(entry);
    }
    for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into the strings' own storage, so texts must outlive the result and stay
// unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::string Quote(const std::string& s) {
    std::string out = "'";
    // A quote inside closes the quoted text, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::ostream& operator<<(std::ostream& out, const RunResult& run) {
    out << "\n$ " << run.command << "\n";
    if (run.timedOut) out << "(killed at its time limit)\n";
    else if (run.killed) out << "(killed as planned)\n";
    else out << "(exit code " << run.exitCode << ")\n";
    return out << run.output;
}

RunResult RunZaffle(const std::vector<std::string>& args, const RunOptions& options) {
    std::vector<std::string> argv = {options.program.empty() ? std::string(ZAFFLE_BINARY) : options.program};
    // First, so that a last option missing its value stays the last one.
    const bool seeded =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--seed" || a.rfind("--seed=", 0) == 0; });
    if (!seeded) {
        argv.push_back("--seed");
        argv.push_back(std::to_string(options.seed));
    }
    argv.insert(argv.end(), args.begin(), args.end());

    RunResult result;
    for (const auto& [name, value] : options.env) result.command += name + "=" + Quote(value) + " ";
    for (std::size_t i = 0; i < argv.size(); ++i) result.command += (i ? " " : "") + Quote(argv[i]);

    int out[2];
    // Close-on-exec closes both pipe ends in the new program but not the copies dup2 makes, so
    // only its stdout and stderr lead to the pipe.
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for " << result.command << ": " << std::strerror(errno);
        return result;
    }
    std::vector<std::string> env = Environment(options.env);
    std::vector<char*> argp = Pointers(argv), envp = Pointers(env);
    const pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own lets the kill below, sent to -pid, also reach processes the
        // program started.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        execve(argp[0], argp.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and buffered output that
        // the child copied from the test process.
        _exit(127);
    }
    // While the parent kept this write end open, read would never report the end of the output.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot start " << result.command << ": " << std::strerror(errno);
        return result;
    }

    const auto started = std::chrono::steady_clock::now();
    // With killAfter at 500 ms and the limit at 120 s, the deadline is 500 ms and the end counts
    // as killed; a killAfter at or past the limit leaves an ordinary time-out.
    const bool planned = options.killAfter && *options.killAfter < options.timeLimit;
    const auto deadline = started + (planned ? std::chrono::milliseconds(*options.killAfter)
                                             : std::chrono::milliseconds(options.timeLimit));
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            (planned ? result.killed : result.timedOut) = true;
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) continue;  // the deadline is checked above
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (result.timedOut || result.killed) kill(-pid, SIGKILL);
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (result.timedOut)
        ADD_FAILURE() << "the run did not end within " << options.timeLimit.count() << " s and was killed" << result;
    else if (WIFSIGNALED(status) && !result.killed)
        ADD_FAILURE() << "the run died of signal " << WTERMSIG(status) << result;
    return result;
}

DataDir::DataDir() {
    // The process id separates test programs running at once, the counter the folders within one
    // of them.
    static int counter = 0;
    m_path = std::filesystem::temp_directory_path() /
             ("zaffle-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

DataDir::~DataDir() {
    // The error_code form reports a failed removal in ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string DataDir::Log() const {
    std::ifstream in(m_path / "zaffle.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace e2e
