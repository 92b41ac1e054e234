/*
 * Writes a run down as script lines stamped with frames, and computes the content digest that ties
 * the recording to its level files. The constructor writes the header; after that the engine
 * callbacks set up by Attach, the wrapping clock, the click listener and Tick all end in Line,
 * which appends one command and flushes it. Frame numbers depend on the phase an event is seen in,
 * because a replay issues its commands in the Update phase. End closes the recording, and later
 * events are dropped.
 */
#include "apps/zaffle/play/Replay.h"

#include "apps/zaffle/play/Digest.h"
#include "apps/zaffle/play/Script.h"
#include "engine/assets/ContentPaths.h"
#include "engine/input/Input.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/prefs/PrivateFiles.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace zaffle::play {

namespace fs = std::filesystem;
using varno::engine::Engine;

namespace {

// The path goes in with the contents, so renaming a file changes the digest too. It is relative to
// the root and uses forward slashes, which keeps the digest independent of where the content
// folder lies and of the platform's separator.
void AddFile(Digest& digest, const fs::path& root, const fs::path& file) {
    digest.Add(fs::relative(file, root).generic_string());
    std::ifstream in(file, std::ios::binary);
    // The last read usually comes up short and fails, yet leaves bytes behind: a 10000-byte file
    // gives 8192, then 1808 through gcount, then 0, which ends the loop.
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) digest.Add(buffer, static_cast<std::size_t>(in.gcount()));
}

// Records what a frame's clock gave, around the clock that runs the game.
class RecordingClock final : public varno::engine::IClock {
public:
    RecordingClock(std::unique_ptr<IClock> inner, ReplayRecorder& recorder, double firstStep)
        : m_inner(std::move(inner)), m_recorder(recorder), m_firstStep(firstStep) {}
    double Advance() override {
        double step = m_inner->Advance();
        // The inner clock has advanced even on the first frame; only the step it returned is
        // replaced. The counter is raised before the report, so the first frame is reported as 1.
        if (m_frame == 0) step = m_firstStep;
        m_recorder.FrameStep(++m_frame, step);
        return step;
    }
    double RealSecondsSinceStart() const override { return m_inner->RealSecondsSinceStart(); }

private:
    std::unique_ptr<IClock> m_inner;
    ReplayRecorder& m_recorder;
    double m_firstStep;
    long long m_frame = 0;
};

}  // namespace

std::uint64_t ContentDigest() {
    const fs::path root = varno::engine::ContentDirectory();
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_regular_file(root / "catalog.json", ec)) files.push_back(root / "catalog.json");
    for (const char* folder : {"catalog.d", "levels"}) {
        if (!fs::is_directory(root / folder, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory iteration has no fixed order, so without the sort the same content could give
    // different digests.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const fs::path& file : files) AddFile(digest, root, file);
    return digest.Value();
}

std::string FormatDigest(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

std::vector<std::string> ReadReplayOptions(const std::string& path) {
    // The whole file is parsed first, so a bad line anywhere throws even if the options line is
    // good. The first options line wins.
    for (const ScriptCommand& command : LoadScript(path))
        if (command.kind == ScriptCommand::Kind::Options) return command.args;
    return {};
}

ReplayRecorder::ReplayRecorder(const fs::path& file, const std::vector<std::string>& options, double firstStep)
    : m_file(file), m_lastStep(firstStep) {
    std::error_code ec;
    fs::remove(file, ec);
    if (!varno::engine::CreatePrivateFile(file, ec))
        throw std::runtime_error(fmt::format("cannot create the replay {}: {}", file.string(), ec.message()));
    m_out.open(file, std::ios::binary | std::ios::trunc);
    if (!m_out) throw std::runtime_error(fmt::format("cannot write the replay {}", file.string()));
    m_out << "# Zaffle replay: zaffle --replay " << file.filename().string() << "\n";
    m_out << "options";
    for (const std::string& option : options) m_out << ' ' << option;
    m_out << "\ncontent " << FormatDigest(ContentDigest()) << "\n";
    m_out.flush();
}

ReplayRecorder::~ReplayRecorder() = default;

// The callbacks keep references to the engine and its input, so both must outlive the
// subscriptions, which End or the recorder's destruction drops.
void ReplayRecorder::Attach(Engine& engine) {
    auto& input = engine.Get<varno::engine::Input>();
    // The finger applies in a frame's Input phase; the replay queues it a frame earlier, in
    // the Update phase, so it applies in the same Input phase.
    m_listening.push_back(input.FingerDown.SubscribeScoped([this, &engine](varno::engine::Vector2) {
        // A press that arrives in frame 200 is written as "at 199 press".
        Finger(engine.Time().frameCount - 1, "press");
    }));
    m_listening.push_back(input.FingerUp.SubscribeScoped([this, &engine](varno::engine::Vector2) {
        Finger(engine.Time().frameCount - 1, "release");
    }));
    // Moves of the finger while it is down, as the frame's Input phase left it.
    m_listening.push_back(engine.Loop().AddScopedHook(varno::engine::FramePhase::Dispatch, "ReplayRecorder",
                                                      [this, &engine, &input] {
                                                          if (input.IsFingerDown())
                                                              Finger(engine.Time().frameCount - 1, "move");
                                                      }));
    // The window reports a pause between two frames; the replay makes it in the Update phase
    // of the frame before.
    m_listening.push_back(engine.Get<varno::engine::ApplicationPause>().Changed.SubscribeScoped(
        [this, &engine](bool paused) { Line(engine.Time().frameCount, paused ? "pause" : "resume"); }));
}

void ReplayRecorder::Finger(long long frame, std::string_view verb) {
    const auto& input = varno::engine::Input::Current();
    const float x = input.Position().x / static_cast<float>(std::max(1, varno::engine::Screen::Width()));
    const float y = input.Position().y / static_cast<float>(std::max(1, varno::engine::Screen::Height()));
    // A finger held still would otherwise add a line every frame. Press and release are written
    // even at an unchanged point, and they set the point that later moves are compared with.
    if (verb == "move" && x == m_lastX && y == m_lastY) return;
    m_lastX = x;
    m_lastY = y;
    // Nine digits hold a float exactly, so the point read back is the one recorded.
    Line(std::max(0LL, frame), fmt::format("{} {:.9g} {:.9g}", verb, x, y));
}

void ReplayRecorder::Clicked(long long frame, std::string_view path) { Line(frame, fmt::format("click {}", path)); }

void ReplayRecorder::FrameStep(long long frame, double seconds) {
    // Only changes are written, and m_lastStep starts as the first step, so a run at a fixed step
    // adds no lines. If frame 51 is the first to last 0.5 s, the line is "at 50 step 0.5".
    if (seconds == m_lastStep) return;
    m_lastStep = seconds;
    // Seventeen digits hold a double exactly; the replay sets it a frame earlier.
    Line(frame - 1, fmt::format("step {:.17g}", seconds));
}

void ReplayRecorder::Tick(const PlayHooks& hooks) {
    const long long frame = hooks.Frame();
    if (frame % kReplayCheckFrames == 0) Line(frame, fmt::format("check {}", FormatDigest(hooks.StateDigest())));
}

void ReplayRecorder::End(long long frame) {
    if (m_ended) return;
    // Must come before m_ended is set, since Line drops everything after that.
    Line(frame, "quit");
    m_ended = true;
    m_listening.clear();
}

std::unique_ptr<varno::engine::IClock> ReplayRecorder::WrapClock(std::unique_ptr<varno::engine::IClock> inner) {
    // m_lastStep is the constructor's first step only until a different one is reported, so the
    // clock has to be wrapped before the run starts.
    return std::make_unique<RecordingClock>(std::move(inner), *this, m_lastStep);
}

void ReplayRecorder::Line(long long frame, std::string_view command) {
    // After a failed write the stream stays failed, so recording stops quietly while the run goes
    // on.
    if (m_ended || !m_out) return;
    m_out << "at " << frame << ' ' << command << '\n';
    m_out.flush();
}

}  // namespace zaffle::play
