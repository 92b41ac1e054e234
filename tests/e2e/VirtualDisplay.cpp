/*
 * Starts Xvfb as a child process, reads the display number it reports through a pipe and keeps it
 * as the name. A failure on the way leaves the name empty and a text in m_problem, so Ready() has
 * to be asked before Name() is used. The destructor stops the server and collects it.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace e2e {

namespace {
constexpr auto kStartLimit = std::chrono::seconds(20);
}

const VirtualDisplay& VirtualDisplay::Shared() {
    static const VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    int number[2];
    if (pipe2(number, O_CLOEXEC) != 0) {
        m_problem = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The pipe was made close-on-exec; only the write end is let through to Xvfb.
        fcntl(number[1], F_SETFD, 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(number[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers copied from the test process.
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and read would never see the end of
    // the pipe if Xvfb died.
    close(number[1]);
    if (m_pid < 0) {
        close(number[0]);
        m_problem = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return;
    }
    // Xvfb writes the display's number and a newline once it takes connections.
    std::string text;
    // One deadline for the whole wait, so a number arriving in pieces does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{number[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) break;
        char buffer[32];
        const ssize_t n = read(number[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(number[0]);
    if (text.find('\n') == std::string::npos || text.find_first_not_of("0123456789\n") != std::string::npos) {
        m_problem = "Xvfb did not report a display within " + std::to_string(kStartLimit.count()) +
                    " s (is it installed? scripts/install-deps)";
        return;
    }
    // "7\n" becomes ":7".
    m_name = ":" + text.substr(0, text.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Waits until the server is gone, so no zombie stays; a signal only restarts the wait.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace e2e
