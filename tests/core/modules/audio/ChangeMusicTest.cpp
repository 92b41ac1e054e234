/*
 * Records the music source's volume frame by frame while PlayMusic exchanges one track for
 * another. For a track in the database, a change gets the clip, fades out what is playing in
 * linear steps, starts the new clip at volume 0 and fades it in to its own volume. With a loaded
 * clip the first step already runs inside PlayMusic; otherwise the change waits for the clip.
 * MusicChange() gives the change in progress: a newer request stops it, and the pointer is null
 * once it has finished.
 */
#include "AudioTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/ObjectLifetime.h"

#include <gmock/gmock.h>

namespace audio_test {
namespace {

using ::testing::ElementsAre;

class ChangeMusicTest : public AudioFixture {
protected:
    // The music source's volume after each of `frames` frames.
    std::vector<float> Volumes(int frames) {
        // Element 0 is the volume after the first tick, so a value set inside PlayMusic has to be
        // read before calling this.
        std::vector<float> volumes;
        for (int i = 0; i < frames; ++i) {
            world->engine.Tick();
            volumes.push_back(world->Music().volume());
        }
        return volumes;
    }
    // Menu music playing at its full volume, its change finished.
    void PlayMenuMusic() {
        manager->PlayMusic("MenuMusic", 0.0f);
        world->engine.RunFrames(3);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(manager->MusicChange(), nullptr);
        ASSERT_TRUE(world->Music().isPlaying());
        ASSERT_FLOAT_EQ(world->Music().volume(), 0.6f);
    }
    // Loads a clip ahead, so a change begins in the frame it is asked for.
    void Preload(const char* name) {
        // Playing it as a sound is what gets the clip loaded. Clearing the recorder also drops
        // earlier music plays, so a later Played("Music") lists just what followed.
        manager->PlaySound(name);
        world->engine.RunFrames(1);
        world->Recorder().ClearPlays();
    }
};

void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i + 1;
}

TEST_F(ChangeMusicTest, TheFirstTrackStartsSilentAndFadesInToItsVolume) {
    // One frame is 0.1 s of 0.4 s, a quarter of the way to 0.6, so the volume rises by 0.15 a
    // frame.
    manager->PlayMusic("MenuMusic", 0.4f);
    // Frame 1: the clip arrives and starts at volume 0; fading in begins the frame after.
    ExpectVolumes(Volumes(7), {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.6f, 0.6f});
    EXPECT_THAT(world->Played("Music"), ElementsAre("Sounds/MenuMusic"));
    EXPECT_TRUE(world->Recorder().Plays().back().loop);
    EXPECT_EQ(manager->MusicChange(), nullptr);
}

TEST_F(ChangeMusicTest, AnotherTrackFadesTheOldOneOutThenTheNewOneIn) {
    PlayMenuMusic();
    Preload("LevelMusic");
    // Each fade takes 0.2 s, so two steps: the old track goes 0.6, 0.3, 0; the new one then starts
    // at 0 in a frame of its own and rises to 0.25 and 0.5.
    manager->PlayMusic("LevelMusic", 0.2f);
    const float first = world->Music().volume();  // the first step runs at once
    EXPECT_NEAR(first, 0.3f, 1e-4f);
    ExpectVolumes(Volumes(5), {0.0f, 0.0f, 0.25f, 0.5f, 0.5f});
    EXPECT_THAT(world->Played("Music"), ElementsAre("Sounds/LevelMusic"));
    EXPECT_EQ(world->Music().clip()->name, "Sounds/LevelMusic");
}

TEST_F(ChangeMusicTest, WithFadeTimeZeroTheOldTrackStopsAtOnceAndTheNewOneIsFullTheFrameAfter) {
    PlayMenuMusic();
    Preload("LevelMusic");
    manager->PlayMusic("LevelMusic", 0.0f);
    EXPECT_EQ(world->Music().clip()->name, "Sounds/LevelMusic");
    EXPECT_TRUE(world->Music().isPlaying());
    EXPECT_FLOAT_EQ(world->Music().volume(), 0.0f);
    ExpectVolumes(Volumes(2), {0.5f, 0.5f});
}

TEST_F(ChangeMusicTest, ASecondChangeInTheSameFrameStopsTheFirstAndFadesFromWhereItLeftTheVolume) {
    PlayMenuMusic();
    Preload("LevelMusic");
    int firstCompletions = 0;
    manager->PlayMusic("LevelMusic", 0.4f);
    std::shared_ptr<ChangeMusicCommand> first = manager->MusicChange();
    ASSERT_NE(first, nullptr);
    first->Completed.Subscribe([&](ICommand&, bool) { ++firstCompletions; });
    // One step of four has run: 0.6 less a quarter is 0.45. The second change takes a quarter off
    // that in its own first step, giving 0.3375.
    const float afterFirstStep = world->Music().volume();
    EXPECT_NEAR(afterFirstStep, 0.45f, 1e-4f);

    manager->PlayMusic("MenuMusic", 0.4f);
    EXPECT_TRUE(first->IsDestroyed());
    // The second fades out from 0.45, not from the track's 0.6.
    EXPECT_NEAR(world->Music().volume(), 0.45f * 0.75f, 1e-4f);
    world->engine.RunFrames(12);
    // The counter ignores the success flag, so 0 shows that a stopped change does not raise
    // Completed at all.
    EXPECT_EQ(firstCompletions, 0);
    EXPECT_EQ(world->Music().clip()->name, "Sounds/MenuMusic");
    EXPECT_FLOAT_EQ(world->Music().volume(), 0.6f);
    EXPECT_THAT(world->Played("Music"), ElementsAre("Sounds/MenuMusic"));  // not LevelMusic: never reached
}

TEST_F(ChangeMusicTest, AChangeStoppedWhileItsClipLoadsNeverStarts) {
    manager->PlayMusic("LevelMusic", 0.0f);
    manager->PlayMusic("MenuMusic", 0.0f);
    world->engine.RunFrames(3);
    EXPECT_THAT(world->Played("Music"), ElementsAre("Sounds/MenuMusic"));
}

TEST_F(ChangeMusicTest, ANameNotInTheDatabaseFadesTheMusicOutAndLeavesItOff) {
    PlayMenuMusic();
    bool completed = false;
    manager->PlayMusic("NoSuchTrack", 0.2f);
    // Subscribing after the call is in time: only the first of two fade-out steps has run, so the
    // change is still in progress.
    manager->MusicChange()->Completed.Subscribe([&](ICommand&, bool ok) {
        completed = ok;
    });
    ExpectVolumes(Volumes(3), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(completed);
    EXPECT_FALSE(world->Music().isPlaying());
    EXPECT_EQ(world->Music().clip(), nullptr);
}

TEST_F(ChangeMusicTest, ATrackThatCannotLoadLeavesTheMusicPlaying) {
    PlayMenuMusic();
    LogCapture log;
    manager->PlayMusic("Missing", 0.2f);
    world->engine.RunFrames(3);
    EXPECT_TRUE(world->Music().isPlaying());
    EXPECT_FLOAT_EQ(world->Music().volume(), 0.6f);
    EXPECT_EQ(manager->MusicChange(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ChangeMusicCommand 'Missing': its clip cannot be loaded"));
}

TEST_F(ChangeMusicTest, ANegativeFadeTimeCountsAsZero) {
    PlayMenuMusic();
    Preload("LevelMusic");
    manager->PlayMusic("LevelMusic", -3.0f);
    EXPECT_EQ(world->Music().clip()->name, "Sounds/LevelMusic");
    ExpectVolumes(Volumes(1), {0.5f});
}

TEST_F(ChangeMusicTest, MusicChangesWhileSwitchedOffButIsUnheard) {
    manager->MuteMusic();
    manager->PlayMusic("MenuMusic", 0.0f);
    world->engine.RunFrames(3);
    EXPECT_TRUE(world->Music().isPlaying());
    EXPECT_TRUE(world->Recorder().Plays().back().muted);
    manager->UnMuteMusic();
    // Unmuting reaches the voice that is already sounding: its volume goes to 0.6 without a new
    // play.
    EXPECT_NEAR(*world->Recorder().VoiceVolume(world->Recorder().Plays().back().voice), 0.6f, 1e-6f);
}

TEST_F(ChangeMusicTest, DestroyingTheManagerMidFadeEndsTheChange) {
    PlayMenuMusic();
    Preload("LevelMusic");
    manager->PlayMusic("LevelMusic", 1.0f);
    DestroyImmediate(&manager->gameObject());
    // Fifteen frames are 1.5 s, longer than the 1 s fade-out that was under way.
    world->engine.RunFrames(15);  // the sanitizers catch a fade step reaching a destroyed source
    EXPECT_EQ(world->Recorder().PlayingVoices(), 0u);
}

}  // namespace
}  // namespace audio_test
