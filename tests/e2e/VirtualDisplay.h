#pragma once
// An X display of the test process's own: an Xvfb server that picks its display number
// itself (-displayfd), so test processes started side by side never race for one, and that
// goes when the process does.
//
//   const e2e::VirtualDisplay& display = e2e::VirtualDisplay::Shared();
//   if (!display.Ready()) GTEST_SKIP() << display.Problem();
//   e2e::RunZaffle(args, {.env = {{"DISPLAY", display.Name()}}});
#include <string>
#include <sys/types.h>

namespace e2e {

class VirtualDisplay {
public:
    // The process's display, started at the first call.
    static const VirtualDisplay& Shared();

    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return !m_name.empty(); }
    const std::string& Name() const { return m_name; }  // ":N"
    const std::string& Problem() const { return m_problem; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_problem;
};

}  // namespace e2e
