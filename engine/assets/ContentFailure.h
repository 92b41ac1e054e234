#pragma once
// The first content problem a run cannot play past: a catalogue that does not parse, a
// level file that is gone, a panel layout that is garbage, a level whose values make it
// unplayable. Whoever finds one reports it here (after logging it as usual); the program
// ends the run with one clear line rather than wait for ever on what can never load.
// Tests that drive the engine themselves read it or ignore it.
#include <optional>
#include <string>

namespace varno::engine {

class Engine;

class ContentFailure {
public:
    explicit ContentFailure(Engine&) {}

    // Remembers `problem` unless one came first (later ones usually follow from it).
    void Report(std::string problem);
    const std::optional<std::string>& First() const { return m_first; }

    // Reports to the current engine's facility; nothing when no engine is alive.
    static void ReportCurrent(std::string problem);

private:
    std::optional<std::string> m_first;
};

}  // namespace varno::engine
