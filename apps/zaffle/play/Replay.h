#pragma once
// Replays: a run written down as it goes, so that it can be played again and reach the same
// state. A replay is a play script (see Script.h): a header with the options that shape the
// run and the content's digest, then every input stamped with its frame - the finger, clicks
// made through the play hooks, the application's pause, the clock's frame steps - and every
// kReplayCheckFrames frames a digest of the run's state. Lines are flushed as they are
// written, so a run that crashes keeps its replay so far.
//
//   # Zaffle replay: zaffle --replay FILE
//   options --seed 7 --dt 0.016666666666666666 --window 540x960 --platform android
//   content 5f0c2d4a9be18e71
//   at 120 check 0a47c9e1b2d3f456
//   at 131 click CustomMenuPanel.m_startButton
//   at 200 press 0.5 0.5
//   at 260 release 0.5 0.5
//   at 2440 quit
//
// What a replay cannot hold: debug-console commands typed during the run, and services
// outside the game (none is online in a replayed run unless the run had it too).
#include "apps/zaffle/play/PlayHooks.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Disposable.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {
class Engine;
}

namespace zaffle::play {

inline constexpr long long kReplayCheckFrames = 30;

// The digest of what a level is made of: the catalogue and the level files, as the running
// program's content folder holds them.
std::uint64_t ContentDigest();
std::string FormatDigest(std::uint64_t digest);

// The arguments of a replay's `options` line (empty when it has none). Throws ScriptError
// when the file cannot be read or parsed.
std::vector<std::string> ReadReplayOptions(const std::string& path);

class ReplayRecorder {
public:
    // Creates FILE (owner only) with the header; throws std::runtime_error naming the file
    // when it cannot. `options` are the arguments that shape the run.
    ReplayRecorder(const std::filesystem::path& file, const std::vector<std::string>& options, double firstStep);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Listens to the engine's finger and pause until this recorder goes.
    void Attach(varno::engine::Engine& engine);
    // A click made through the play hooks in this frame's Update phase.
    void Clicked(long long frame, std::string_view path);
    // The length of frame `frame`, as its clock gave it.
    void FrameStep(long long frame, double seconds);
    // Once a frame, in the Update phase before the drivers act: the state checks.
    void Tick(const PlayHooks& hooks);
    // The run ends after frame `frame`.
    void End(long long frame);

    // The clock a recorded run runs on: `inner`, with each frame's step written down. The
    // first frame takes `firstStep` (the header's), so a replay's first frame matches.
    std::unique_ptr<varno::engine::IClock> WrapClock(std::unique_ptr<varno::engine::IClock> inner);

private:
    void Line(long long frame, std::string_view command);
    void Finger(long long frame, std::string_view verb);

    std::ofstream m_out;
    std::filesystem::path m_file;
    double m_lastStep;
    float m_lastX = -1.0f, m_lastY = -1.0f;
    bool m_ended = false;
    std::vector<varno::engine::Subscription> m_listening;
};

}  // namespace zaffle::play
