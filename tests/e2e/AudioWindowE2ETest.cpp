// The game's sound in a real window under a virtual display: the SDL2_mixer output opens
// (a sound card where there is one, SDL's dummy driver otherwise), and what it mixed for the
// device is measured - the clips are decoded and heard, and with the switches off nothing is.
#include "E2ESupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Mixed {
    bool opened = false;
    double seconds = -1;
    double loudest = -1;
};

// Two seconds of the menu with its music, in the window.
Mixed PlayMenuInWindow(const e2e::DataDir& dir) {
    const fs::path script = fs::path(dir.Path()) / "menu.script";
    std::ofstream(script) << "wait-panel CustomMenuPanel 30\nwait 2\nquit\n";
    const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' " + e2e::Quote(ZAFFLE_BINARY) +
                                " --window 540x960 --seed 3 --seconds 60 --log-level info --data-dir " +
                                e2e::Quote(dir.Path()) + " --script " + e2e::Quote(script.string()) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.Log();

    Mixed mixed;
    const std::string log = dir.Log();
    mixed.opened = log.find("info Audio output through SDL2_mixer") != std::string::npos;
    std::smatch m;
    static const std::regex closed(R"(Audio output closed: ([0-9.]+) s mixed, loudest sample ([0-9.]+))");
    if (std::regex_search(log, m, closed)) {
        mixed.seconds = std::stod(m[1]);
        mixed.loudest = std::stod(m[2]);
    }
    return mixed;
}

class AudioWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
    }
};

TEST_F(AudioWindow, TheMenuMusicIsMixedForTheDevice) {
    e2e::DataDir dir;
    const Mixed mixed = PlayMenuInWindow(dir);
    ASSERT_TRUE(mixed.opened) << dir.Log();
    EXPECT_GT(mixed.seconds, 1.0) << dir.Log();
    EXPECT_GT(mixed.loudest, 0.05) << dir.Log();
}

TEST_F(AudioWindow, WithTheSwitchesOffNothingIsHeard) {
    e2e::DataDir dir;
    for (const char* key : {"AudioManager_IsSoundActive", "AudioManager_IsMusicActive"})
        ASSERT_EQ(e2e::RunZaffle({"prefs", "set", key, "0", "--int", "--data-dir", dir.Path()}).exitCode, 0);
    const Mixed mixed = PlayMenuInWindow(dir);
    ASSERT_TRUE(mixed.opened) << dir.Log();
    EXPECT_GT(mixed.seconds, 1.0) << dir.Log();
    EXPECT_EQ(mixed.loudest, 0.0) << dir.Log();
}

}  // namespace
