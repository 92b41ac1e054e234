/*
 * Drives an installed AudioManager through sounds, cooldowns, the stored on/off switches,
 * application pause and its own destruction, and reads the outcome from the recording backend, the
 * two sources and the log. A request for a clip that is not loaded yet plays on a later frame, so
 * tests run frames of 0.1 s between asking and checking; an already loaded clip plays within the
 * call. Two things can mute a source, its switch and the pause, and only the switch is written to
 * PlayerPrefs.
 */
#include "AudioTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

#include <gmock/gmock.h>

namespace audio_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AudioManagerTest = AudioFixture;

TEST_F(AudioManagerTest, IsOnePersistentObjectWithASoundsAndALoopingMusicSource) {
    EXPECT_EQ(&world->container.Resolve<IAudioManager>(), static_cast<IAudioManager*>(manager));
    EXPECT_EQ(world->Sounds().gameObject().transform().parent(), &manager->transform());
    EXPECT_EQ(world->Sounds().name(), "Sounds");
    EXPECT_EQ(world->Music().name(), "Music");
    EXPECT_TRUE(world->Music().loop());
    EXPECT_FALSE(world->Sounds().loop());
    EXPECT_EQ(manager->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(AudioManagerTest, ASoundLoadsOnceAndPlaysOverOthersAtItsVolumeAndPitch) {
    manager->PlaySound("Tap", 1.5f);
    EXPECT_THAT(world->Played("Sounds"), IsEmpty());  // the clip arrives on a later frame
    world->engine.RunFrames(1);
    ASSERT_THAT(world->Played("Sounds"), ElementsAre("Sounds/Tap"));
    EXPECT_FLOAT_EQ(world->Recorder().Plays().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(world->Recorder().Plays().back().pitch, 1.5f);

    manager->PlaySound("Tap");
    manager->PlaySound("Coin");  // not loaded yet
    EXPECT_THAT(world->Played("Sounds"), ElementsAre("Sounds/Tap", "Sounds/Tap"));  // loaded: at once
    world->engine.RunFrames(1);
    EXPECT_THAT(world->Played("Sounds"), ElementsAre("Sounds/Tap", "Sounds/Tap", "Sounds/Coin"));
    // The first Tap started one 0.1 s frame ago and its clip lasts 0.2 s, so all three one-shots
    // still overlap on the one source.
    EXPECT_EQ(world->Sounds().playingOneShots(), 3u);
    // Two plays of Tap share one reference in the store; a count of 2 would mean that each play
    // takes its own.
    EXPECT_EQ(world->engine.Get<AssetStore>().ReferenceCount("a0000000000000000000000000000001"), 1);
}

TEST_F(AudioManagerTest, UnknownAndEmptyNamesAndABlockedManagerPlayNothing) {
    LogCapture log;
    manager->PlaySound("");
    manager->PlaySound("NoSuchSound");
    manager->PlaySound("tap");  // names compare exactly
    manager->SetCanPlay(false);
    manager->PlaySound("Tap");
    manager->PlayMusic("MenuMusic", 0.0f);
    // A play of an unloaded clip would not show up in the call itself, so frames must pass before
    // the count of 0 means anything.
    world->engine.RunFrames(3);
    EXPECT_EQ(world->Recorder().PlayCount(), 0);
    EXPECT_EQ(manager->MusicChange(), nullptr);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(AudioManagerTest, AClipThatCannotLoadIsReportedOnceAndPlaysNothing) {
    LogCapture log;
    manager->PlaySound("Missing");
    world->engine.RunFrames(1);
    manager->PlaySound("Missing");
    world->engine.RunFrames(1);
    EXPECT_EQ(world->Recorder().PlayCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Sounds/Missing"), 1);  // the store's one report
    // Each request fails with a line of its own, while the store reports the absent file once for
    // both.
    EXPECT_EQ(log.Count(LogLevel::Error, "PlaySoundCommand 'Missing'"), 2);
}

struct CooldownCase {
    const char* name;
    float cooldown;
    int framesBetween;  // of 0.1 s
    std::vector<std::string> played;
};

class AudioCooldown : public AudioFixture, public ::testing::WithParamInterface<CooldownCase> {};

// The cooldown belongs to the manager, not to a sound name: Tap is played with it, and Coin is the
// one held back.
TEST_P(AudioCooldown, KeepsEverySoundFromStartingUntilItRunsOut) {
    manager->PlaySound("Tap");
    manager->PlaySound("Coin");
    world->engine.RunFrames(1);  // both clips loaded
    // With both clips loaded, the later requests play within the call, so a missing Coin can only
    // be due to the cooldown. Clearing drops the two loading plays from the list.
    world->Recorder().ClearPlays();

    manager->PlaySound("Tap", 1.0f, GetParam().cooldown);
    world->engine.RunFrames(GetParam().framesBetween);
    manager->PlaySound("Coin");
    EXPECT_EQ(world->Played("Sounds"), GetParam().played);
}

// Frames last 0.1 s: two of them are 0.2 s, inside the cooldown of 0.5 s, and six are 0.6 s, past
// it. Zero and negative cooldowns hold nothing back, even in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Requests, AudioCooldown,
    ::testing::Values(CooldownCase{"SecondWithinTheCooldown", 0.5f, 2, {"Sounds/Tap"}},
                      CooldownCase{"SecondInTheSameFrame", 0.5f, 0, {"Sounds/Tap"}},
                      CooldownCase{"SecondAfterTheCooldown", 0.5f, 6, {"Sounds/Tap", "Sounds/Coin"}},
                      CooldownCase{"NoCooldown", 0.0f, 0, {"Sounds/Tap", "Sounds/Coin"}},
                      CooldownCase{"NegativeCooldown", -1.0f, 0, {"Sounds/Tap", "Sounds/Coin"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, SwitchesAreOnWhenNothingIsStoredAndWriteOneOrZero) {
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::kSoundActiveKey));
    EXPECT_TRUE(manager->IsSoundActive());
    EXPECT_TRUE(manager->IsMusicActive());
    EXPECT_FALSE(world->Sounds().mute());

    manager->MuteSounds();
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kSoundActiveKey, -1), 0);
    EXPECT_FALSE(manager->IsSoundActive());
    EXPECT_TRUE(world->Sounds().mute());
    EXPECT_FALSE(world->Music().mute());

    manager->MuteMusic();
    EXPECT_TRUE(world->Music().mute());
    manager->UnMuteSounds();
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kSoundActiveKey, -1), 1);
    EXPECT_FALSE(world->Sounds().mute());
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kMusicActiveKey, -1), 0);

    // A stored value other than 1 reads as off.
    PlayerPrefs::SetInt(AudioManager::kSoundActiveKey, 7);
    EXPECT_FALSE(manager->IsSoundActive());
}

TEST_F(AudioManagerTest, SoundsPlayedWhileSwitchedOffAreUnheard) {
    manager->MuteSounds();
    manager->PlaySound("Tap");
    world->engine.RunFrames(1);
    // A muted source still starts the clip; the play is recorded with volume 0 instead of Tap's
    // 0.8.
    ASSERT_EQ(world->Recorder().Plays().size(), 1u);
    EXPECT_TRUE(world->Recorder().Plays().back().muted);
    EXPECT_FLOAT_EQ(world->Recorder().Plays().back().volume, 0.0f);
}

// Builds its worlds by hand rather than through the fixture, because both must open the same
// preference file. The first must be gone before the second is made: its destructor flushes the
// preferences and resets the shared Resources, which would otherwise drop the second world's
// database.
TEST(AudioRestart, ASwitchTurnedOffStaysOffAndMutedInTheNextRun) {
    SoundFolder folder;
    const auto prefs = folder.root / "prefs.db";
    {
        AudioWorld first(folder, prefs);
        first.Install().SetIsSoundActive(false);
    }
    AudioWorld second(folder, prefs);
    AudioManager& manager = second.Install();
    EXPECT_FALSE(manager.IsSoundActive());
    EXPECT_TRUE(second.Sounds().mute());
    EXPECT_TRUE(manager.IsMusicActive());
    EXPECT_FALSE(second.Music().mute());
}

struct PauseCase {
    const char* name;
    bool sound;
    bool music;
};

class AudioPause : public AudioFixture, public ::testing::WithParamInterface<PauseCase> {};

// A source is muted when the application is paused or its switch is off. With SoundOff, for
// example, both sources are muted during the pause, and after it only Sounds stays muted.
TEST_P(AudioPause, MutesBothSourcesAndResumesWithTheSwitchesAsTheyWere) {
    manager->SetIsSoundActive(GetParam().sound);
    manager->SetIsMusicActive(GetParam().music);
    auto& pause = world->engine.Get<ApplicationPause>();

    pause.SetPaused(true);
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_TRUE(world->Sounds().mute());
    EXPECT_TRUE(world->Music().mute());
    EXPECT_EQ(manager->IsSoundActive(), GetParam().sound);  // nothing stored for the pause
    EXPECT_EQ(manager->IsMusicActive(), GetParam().music);

    pause.SetPaused(false);
    EXPECT_EQ(manager->IsSoundActive(), GetParam().sound);
    EXPECT_EQ(manager->IsMusicActive(), GetParam().music);
    EXPECT_EQ(world->Sounds().mute(), !GetParam().sound);
    EXPECT_EQ(world->Music().mute(), !GetParam().music);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kSoundActiveKey, -1), GetParam().sound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioPause,
                         ::testing::Values(PauseCase{"BothOn", true, true}, PauseCase{"SoundOff", false, true},
                                           PauseCase{"MusicOff", true, false}, PauseCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, ASwitchTurnedOnWhilePausedWaitsForTheResume) {
    manager->MuteSounds();
    world->engine.Get<ApplicationPause>().SetPaused(true);
    // Turning the switch on during the pause changes the setting but leaves the source muted; the
    // resume then applies it.
    manager->UnMuteSounds();
    EXPECT_TRUE(world->Sounds().mute());
    world->engine.Get<ApplicationPause>().SetPaused(false);
    EXPECT_FALSE(world->Sounds().mute());
}

TEST_F(AudioManagerTest, AManagerGoneBeforeItsClipArrivesLeavesNothingRunning) {
    LogCapture log;
    manager->PlaySound("Coin");
    manager->PlayMusic("MenuMusic", 1.0f);
    // No frame has run, so both clips are still loading when the manager and its sources go. The
    // sound command outlives them and has to notice this when its clip arrives.
    DestroyImmediate(&manager->gameObject());
    world->engine.Get<ApplicationPause>().SetPaused(true);  // no longer heard by anyone
    world->engine.RunFrames(3);
    EXPECT_EQ(world->Recorder().PlayCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlaySoundCommand 'Coin': the source is gone"));
}

}  // namespace
}  // namespace audio_test
