// The game played headless in process, as the program runs it: once a level is in play and
// has settled, its frames make no heap allocation on the main thread - the frame loop,
// physics, tweens, routines, animators, the UI model and the game's own behaviours.
#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "apps/zaffle/play/PlayHooks.h"
#include "apps/zaffle/play/PlaySession.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/track/TrackProbe.h"
#include "tests/support/alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace varno::engine;

constexpr double kFrameStep = 1.0 / 60.0;
// Long enough for the level's music to have faded in (the menu's fades out first).
constexpr int kSettleFrames = 120;
constexpr int kSteadyFrames = 120;

bool RunActive() {
    const zaffle::ITrackProbe* probe = zaffle::play::EngineHooks::CurrentTrack();
    return probe && probe->IsRunActive();
}

// The program's headless start (see RunGame) on a fresh data folder; the application
// context is made once per process, so this is the program's only game.
class SteadyLevelFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataDir = std::filesystem::temp_directory_path() / ("zaffle-steady-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dataDir);
        Log::SetMinLevel(LogLevel::Warning);
        m_engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(kFrameStep));
        Random::InitState(1);
        m_engine->Get<RenderSystem>().nullRenderer().SetVisitsCameras(false);
        m_engine->Get<Preferences>().Open(m_dataDir / Preferences::DefaultFileName);
        zaffle::app::StartProgram(*m_engine);
    }

    void TearDown() override {
        m_play.reset();
        m_engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    void Play(const std::string& bot) {
        m_play = std::make_unique<zaffle::play::PlaySession>(
            zaffle::app::ParseOptions({"--bot", bot, "--data-dir", m_dataDir.string()}), m_lines);
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<Engine> m_engine;
    std::ostringstream m_lines;
    std::unique_ptr<zaffle::play::PlaySession> m_play;
};

TEST_F(SteadyLevelFrameTest, ALevelInPlayAllocatesNothingFromFrameToFrame) {
    // The idle bot starts the level and leaves the finger up: the stick runs the track, the
    // camera follows it and the level's panels show its progress.
    Play("idle");
    ASSERT_TRUE(m_engine->RunUntil(RunActive, 60 * 60)) << "no level came into play";
    m_engine->RunFrames(kSettleFrames);

    varno::test::AllocationCounter counter;
    m_engine->RunFrames(kSteadyFrames);
    const std::size_t allocations = counter.Count();
    ASSERT_TRUE(RunActive()) << "the level ended while it was being measured";
    EXPECT_EQ(allocations, 0u) << "allocations in " << kSteadyFrames << " frames of a level in play:\n"
                               << counter.Stacks();
}

}  // namespace
