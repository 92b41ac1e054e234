#pragma once
// Work that must happen once when the runtime initialises, before the first scene loads:
// chiefly the hooks that arrange the application context's installers before it installs.
//
// C++ has no load-time attributes and static self-registration would be dropped by the
// linker from static libraries, so the program adds the callbacks explicitly and then
// calls Run() once before it loads the start scene:
//
//     RuntimeInitialize::Add("CoreLoadingInstaller", &CoreLoadingInstaller::ProjectContextRegistration);
//     RuntimeInitialize::Run();
//     scenes.LoadScene(0);
//
// Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class RuntimeInitialize {
public:
    using Callback = std::function<void()>;

    RuntimeInitialize() = delete;

    // Adds a callback under a name; adding a name again is ignored, so several parts of the
    // program may register the same step. Added after Run(), it runs at the next Run().
    static void Add(std::string name, Callback callback);
    // Runs, in the order added, every callback that has not run yet. Each callback runs
    // guarded: one that throws is logged as an error and the others still run.
    static void Run();

    static bool Contains(std::string_view name);
    // The names added, in order.
    static std::vector<std::string> Names();
    // Forgets every callback and what has run, as for a fresh start (tests).
    static void Reset();
};

}  // namespace varno
