#include "E2ESupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

using namespace varno::engine;

namespace {

// One line of the recording backend: "Audio play '<clip>' on <source>: volume V, ...".
struct Played {
    double seconds = 0;
    std::string clip;
    std::string source;
    float volume = 0;
    bool muted = false;
};

struct AudioLog {
    std::vector<Played> plays;
    // Times the master volume went to 0 and came back, in pairs.
    std::vector<std::pair<double, double>> silences;
};

AudioLog ReadAudioLog(const std::string& log) {
    static const std::regex play(R"(^(\S+) info Audio play 'Sounds/(\w+)' on (\w+): volume ([0-9.]+),.*?( \(muted\))? at )");
    static const std::regex master(R"(^(\S+) info Audio master volume ([0-9.]+) at )");
    AudioLog audio;
    std::istringstream in(log);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, play)) {
            audio.plays.push_back({std::stod(m[1]), m[2], m[3], std::stof(m[4]), m[5].matched});
        } else if (std::regex_search(line, m, master)) {
            const double at = std::stod(m[1]);
            if (std::stof(m[2]) == 0.0f) audio.silences.emplace_back(at, 1e9);
            else if (!audio.silences.empty()) audio.silences.back().second = at;
        }
    }
    return audio;
}

// Where the first play of `clip` at or after `from` stands (plays.size() when none).
std::size_t Next(const AudioLog& audio, const std::string& clip, std::size_t from) {
    for (std::size_t i = from; i < audio.plays.size(); ++i)
        if (audio.plays[i].clip == clip) return i;
    return audio.plays.size();
}

// The run ends when the menu is reached for the `levels`-th time after a level. At this seed
// the smart bot wins its first levels, so a won run is heard without a lose sting.
e2e::RunResult RunLevels(const e2e::DataDir& dir, const char* bot, const char* levels = "1") {
    return e2e::RunZaffle({"--headless", "--seed", "1", "--seconds", "240", "--bot", bot, "--levels", levels,
                           "--on-fail", "skip", "--data-dir", dir.Path(), "--log-level", "info"});
}

TEST(Audio, AWonLevelIsHeardInOrderAndNothingIsHeardWhileTheMasterVolumeIsDown) {
    e2e::DataDir dir;
    auto run = RunLevels(dir, "smart", "2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AudioLog audio = ReadAudioLog(dir.Log());
    ASSERT_FALSE(audio.plays.empty()) << dir.Log();

    // The menu's music, the tap that starts the level, the level's music, the candy growing,
    // the win, the coins landing, and the menu's music again.
    std::size_t at = 0;
    for (const char* clip : {"MenuMusic", "ButtonTap", "LevelMusic", "CandyGrow", "Win", "CoinsLanded", "MenuMusic"}) {
        at = Next(audio, clip, at);
        ASSERT_LT(at, audio.plays.size()) << clip << " is missing or out of order in\n" << dir.Log();
        ++at;
    }
    for (const Played& p : audio.plays) {
        EXPECT_FALSE(p.muted) << p.clip;
        EXPECT_EQ(p.source, p.clip.find("Music") != std::string::npos ? "Music" : "Sounds") << p.clip;
        // Music starts silent and fades in; every sound is heard at once.
        if (p.source == "Sounds") {
            EXPECT_GT(p.volume, 0.0f) << p.clip << " at " << p.seconds;
        }
    }
    EXPECT_EQ(Next(audio, "Lose", 0), audio.plays.size());

    // The interstitial on the way back to the menu silences everything.
    ASSERT_FALSE(audio.silences.empty()) << dir.Log();
    for (const auto& [from, to] : audio.silences)
        for (const Played& p : audio.plays)
            if (p.seconds >= from && p.seconds < to) {
                EXPECT_EQ(p.volume, 0.0f) << p.clip << " at " << p.seconds;
            }
}

TEST(Audio, ALostLevelEndsOnTheLoseSting) {
    e2e::DataDir dir;
    auto run = RunLevels(dir, "idle");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AudioLog audio = ReadAudioLog(dir.Log());
    EXPECT_LT(Next(audio, "Lose", 0), audio.plays.size()) << dir.Log();
    EXPECT_EQ(Next(audio, "Win", 0), audio.plays.size());
    EXPECT_EQ(std::count_if(audio.plays.begin(), audio.plays.end(), [](const Played& p) { return p.clip == "Lose"; }), 1);
}

TEST(Audio, WithBothSwitchesOffAWholeLevelIsSilentAndTheSwitchesStayOff) {
    e2e::DataDir dir;
    for (const char* key : {"AudioManager_IsSoundActive", "AudioManager_IsMusicActive"}) {
        auto set = e2e::RunZaffle({"prefs", "set", key, "0", "--int", "--data-dir", dir.Path()});
        ASSERT_EQ(set.exitCode, 0) << set.output;
    }
    auto run = RunLevels(dir, "smart");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AudioLog audio = ReadAudioLog(dir.Log());
    ASSERT_GT(audio.plays.size(), 4u) << dir.Log();  // the content still asks; nothing is heard
    for (const Played& p : audio.plays) {
        EXPECT_TRUE(p.muted) << p.clip << " at " << p.seconds;
        EXPECT_EQ(p.volume, 0.0f) << p.clip << " at " << p.seconds;
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Prefs()));
    EXPECT_EQ(store.GetInt("AudioManager_IsSoundActive", -1), 0);
    EXPECT_EQ(store.GetInt("AudioManager_IsMusicActive", -1), 0);
}

}  // namespace
