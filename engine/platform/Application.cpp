/*
 * Keeps the platform and version in one process-wide record, which the static accessors read and
 * replace, so callers see the defaults until a setter runs.
 */
#include "engine/platform/Application.h"

namespace varno::engine {
namespace {

struct State {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string version = "1.0.0";
};

// Built on the first call, so static initialisers elsewhere may use it.
State& Current() {
    static State state;
    return state;
}

}  // namespace

RuntimePlatform Application::Platform() { return Current().platform; }
void Application::SetPlatform(RuntimePlatform platform) { Current().platform = platform; }
const std::string& Application::Version() { return Current().version; }
void Application::SetVersion(std::string version) { Current().version = std::move(version); }

std::string_view ToString(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android ? "Android" : "IPhonePlayer";
}

}  // namespace varno::engine
