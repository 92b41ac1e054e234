/*
 * Plays sounds without a device and checks what would have been heard. Each frame moves a
 * simulated clock by a fixed step, an AudioSource starts voices through the AudioSystem, and the
 * recording backend keeps the plays along with the present volume of its voices. Tests therefore
 * act on a source, run frames, and compare the recorder with the source's own view.
 * CountingBackend stands in for the recorder where backends are swapped, and the last test builds
 * its own engine to check destruction order.
 */
#include "WavWriter.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MasterVolume.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace audio_test {
namespace {

using namespace varno::engine;

// Seconds per frame. Clip lengths below are picked around it, so changing it moves the frame on
// which voices end.
constexpr double kStep = 0.1;

class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    SceneManager& scenes = engine.Get<SceneManager>();
    AudioSystem& audio = engine.Get<AudioSystem>();
    RecordingAudioBackend& recorder = audio.recorder();
    SoundFolder folder;

    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        // The length is carried by the file alone, and the file is named after the clip, so two
        // clips of one name in a test would overwrite each other.
        clip->file = folder.Write(name + ".wav", ToneWav(seconds));
        return clip;
    }
    AudioSource& Source(const std::string& name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }
    // -1 stands for a voice the recorder does not know, which cannot be mistaken for the 0 of a
    // silent one.
    float HeardNow(VoiceId voice) const { return recorder.VoiceVolume(voice).value_or(-1.0f); }
    // Needs at least one recorded play, since back() on an empty list is undefined.
    VoiceId LastVoice() const { return recorder.Plays().back().voice; }
};

TEST_F(AudioSourceTest, PlayRecordsTheClipSourceVolumeAndTimeAndEndsWithTheClip) {
    AudioSource& source = Source("Sounds");
    source.SetClip(Clip("Tap", 0.25));
    source.SetVolume(0.8f);
    // Moves the clock to 0.3 s, so the recorded time below can be told from a default of zero.
    engine.RunFrames(3);
    source.Play();

    ASSERT_EQ(recorder.Plays().size(), 1u);
    const AudioPlayRecord& play = recorder.Plays().back();
    EXPECT_EQ(play.clip, "Tap");
    EXPECT_EQ(play.source, "Sounds");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_NEAR(play.time, 0.3, 1e-9);
    EXPECT_FALSE(play.loop);
    EXPECT_TRUE(source.isPlaying());

    engine.RunFrames(2);  // 0.2 s of 0.25
    EXPECT_TRUE(source.isPlaying());
    // The third frame makes 0.3 s, past the clip's 0.25 s.
    engine.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesHowLongAVoicePlays) {
    AudioSource& source = Source("Sounds");
    source.SetClip(Clip("Tap", 0.4));
    source.SetPitch(2.0f);
    source.Play();
    EXPECT_FLOAT_EQ(recorder.Plays().back().pitch, 2.0f);
    // One frame at double speed uses 0.2 s of the 0.4 s clip.
    engine.RunFrames(1);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrames(2);  // 0.3 s at twice the speed: past the clip's 0.4 s
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    AudioSource& source = Source("Music");
    source.SetClip(Clip("Theme", 0.2));
    source.SetLoop(true);
    source.Play();
    // One second is five times the clip's length, so only looping explains a voice that still
    // plays.
    engine.RunFrames(10);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(recorder.PlayingVoices(), 0u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverEachOtherAndBesideTheClip) {
    AudioSource& source = Source("Sounds");
    auto coin = Clip("Coin", 0.3);
    source.SetClip(Clip("Theme", 5.0));
    source.Play();
    source.PlayOneShot(coin, 0.5f);
    // Staggers the two coins: the first runs from 0 to 0.3 s, the second from 0.1 to 0.4 s.
    engine.RunFrames(1);
    source.PlayOneShot(coin);
    EXPECT_EQ(source.playingOneShots(), 2u);
    EXPECT_TRUE(source.isPlaying());
    // Index 0 is the theme, so index 1 is the first coin with its own volume scale.
    EXPECT_FLOAT_EQ(recorder.Plays()[1].volume, 0.5f);

    source.Play();  // restarts the clip only
    EXPECT_EQ(source.playingOneShots(), 2u);
    // Brings the clock to 0.4 s, where the later coin ends too, while the restarted five-second
    // theme carries on.
    engine.RunFrames(3);
    EXPECT_EQ(source.playingOneShots(), 0u);
    EXPECT_TRUE(source.isPlaying());

    source.PlayOneShot(coin);
    source.Stop();  // everything
    EXPECT_EQ(source.playingOneShots(), 0u);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MuteVolumeAndMasterReachWhatIsPlayingAtOnce) {
    AudioSource& source = Source("Music");
    source.SetClip(Clip("Theme", 5.0));
    source.SetVolume(0.5f);
    source.Play();
    // Read before the next play, because LastVoice follows the newest record.
    const VoiceId theme = LastVoice();
    source.PlayOneShot(Clip("Coin", 5.0), 0.5f);
    const VoiceId coin = LastVoice();

    source.SetMute(true);
    EXPECT_FLOAT_EQ(HeardNow(theme), 0.0f);
    EXPECT_FLOAT_EQ(HeardNow(coin), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // muted sound goes on unheard
    source.PlayOneShot(Clip("Tap", 1.0));
    // A one-shot started while muted still gets a voice and a record, at volume 0, instead of
    // being dropped.
    EXPECT_TRUE(recorder.Plays().back().muted);
    EXPECT_FLOAT_EQ(recorder.Plays().back().volume, 0.0f);

    source.SetMute(false);
    engine.Get<MasterVolume>().SetVolume(0.5f);
    // Heard volume is the product of source, one-shot scale and master: 0.5 × 0.5 = 0.25 for the
    // theme, and 0.5 × 0.5 × 0.5 = 0.125 for the coin.
    EXPECT_FLOAT_EQ(HeardNow(theme), 0.25f);
    EXPECT_FLOAT_EQ(HeardNow(coin), 0.125f);
    EXPECT_FLOAT_EQ(recorder.MasterVolume(), 0.5f);

    source.SetVolume(1.0f);
    // Now 1.0 × 0.5: the new source volume replaces the old one and the master still applies.
    EXPECT_FLOAT_EQ(HeardNow(theme), 0.5f);
    engine.Get<MasterVolume>().SetVolume(0.0f);
    source.PlayOneShot(Clip("Win", 1.0));
    // The recorded volume includes the master, so a play at master 0 is logged as silent though
    // the source is at full volume.
    EXPECT_FLOAT_EQ(recorder.Plays().back().volume, 0.0f);
}

// One asked value is used for source volume, pitch and master volume; the other two numbers are
// what it must become. The name ends up in the test's name, so it must be unique and made of
// letters, digits or underscores.
struct ClampCase {
    const char* name;
    float asked;
    float volume;
    float pitch;
};

class AudioSourceClamp : public AudioSourceTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(AudioSourceClamp, VolumeAndPitchStayInRange) {
    AudioSource& source = Source("Sounds");
    source.SetVolume(GetParam().asked);
    source.SetPitch(GetParam().asked);
    EXPECT_FLOAT_EQ(source.volume(), GetParam().volume);
    EXPECT_FLOAT_EQ(source.pitch(), GetParam().pitch);
    engine.Get<MasterVolume>().SetVolume(GetParam().asked);
    EXPECT_FLOAT_EQ(engine.Get<MasterVolume>().Volume(), GetParam().volume);
}

// Volume stops at 1 while pitch may go higher, so 2.0 gives 1 and 2. NaN must land on the lower
// bound of each range: comparisons with it are false, so a plain clamp would let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, AudioSourceClamp,
    ::testing::Values(ClampCase{"BelowZero", -0.5f, 0.0f, AudioSource::kMinPitch}, ClampCase{"Half", 0.5f, 0.5f, 0.5f},
                      ClampCase{"AboveOne", 2.0f, 1.0f, 2.0f}, ClampCase{"Huge", 50.0f, 1.0f, AudioSource::kMaxPitch},
                      ClampCase{"NotANumber", std::nanf(""), 0.0f, AudioSource::kMinPitch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, AnInactiveOrClipLessSourcePlaysNothingAndSaysSo) {
    LogCapture log;
    AudioSource& source = Source("Sounds");
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip"));
    source.SetClip(Clip("Tap", 1.0));
    source.SetEnabled(false);
    source.Play();
    // Uses the source's own clip, so the refusal is due to the disabled source and not to a
    // missing clip.
    source.PlayOneShot(source.clip());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not active and enabled"));
    EXPECT_EQ(recorder.PlayCount(), 0);
}

TEST_F(AudioSourceTest, AClipThatCannotBeReadIsRefusedWithOneWarning) {
    LogCapture log;
    AudioSource& source = Source("Sounds");
    auto broken = std::make_shared<AudioClip>();
    broken->name = "Broken";
    broken->file = folder.Write("broken.wav", "not a sound");
    source.PlayOneShot(broken);
    source.PlayOneShot(broken);
    EXPECT_EQ(source.playingOneShots(), 0u);
    // Two attempts, one warning: a broken clip played again and again must not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Broken'"), 1);
}

TEST_F(AudioSourceTest, DisablingDestroyingOrReplacingTheClipStopsWhatPlays) {
    AudioSource& first = Source("First");
    first.SetClip(Clip("Theme", 5.0));
    first.Play();
    // The same clip now sounds on two voices, and disabling has to stop both.
    first.PlayOneShot(first.clip());
    first.SetEnabled(false);
    EXPECT_EQ(recorder.PlayingVoices(), 0u);

    AudioSource& second = Source("Second");
    second.SetClip(first.clip());
    second.Play();
    // Changing the clip stops the old voice but does not start the new clip; Play has to be called
    // again.
    second.SetClip(Clip("Other", 5.0));
    EXPECT_FALSE(second.isPlaying());
    second.Play();
    Destroy(&second.gameObject());
    // Destroy takes effect during the frame, so the checks have to wait for one.
    engine.RunFrames(1);
    EXPECT_EQ(recorder.PlayingVoices(), 0u);
    // The first source still exists but is disabled, so the list holds neither of the two.
    EXPECT_EQ(audio.Sources().size(), 0u);
}

class CountingBackend final : public IAudioBackend {
public:
    int started = 0;
    int stopped = 0;
    bool Start(const VoiceStart&) override { return ++started, true; }
    void Stop(VoiceId, double) override { ++stopped; }
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    // Voices never end by themselves here, so stopped rises only when the system asks for a stop.
    bool IsPlaying(VoiceId) const override { return true; }
};

TEST_F(AudioSourceTest, ReplacingTheBackendStopsTheOldOnesVoices) {
    auto counting = std::make_shared<CountingBackend>();
    AudioSource& source = Source("Music");
    source.SetClip(Clip("Theme", 5.0));
    source.Play();
    // Voices belong to the backend that started them, so they are stopped there and not carried
    // over to the new one.
    audio.SetBackend(counting);
    EXPECT_EQ(recorder.PlayingVoices(), 0u);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_EQ(counting->started, 1);
    // Null selects the built-in recorder again, after the voice on the outgoing backend has been
    // stopped.
    audio.SetBackend(nullptr);
    EXPECT_EQ(counting->stopped, 1);
    EXPECT_EQ(&audio.backend(), &recorder);
}

TEST_F(AudioSourceTest, TheRecordStaysBoundedOverALongRun) {
    // Thousands or tens, each play would otherwise be free to write to the log.
    recorder.SetLogging(false);
    AudioSource& source = Source("Sounds");
    auto tap = Clip("Tap", 0.01);
    for (std::size_t i = 0; i < RecordingAudioBackend::kKeptPlays + 10; ++i) source.PlayOneShot(tap);
    EXPECT_EQ(recorder.Plays().size(), RecordingAudioBackend::kKeptPlays);
    // The list is capped at kKeptPlays, but the counter goes on, so it reads ten more than the
    // list holds.
    EXPECT_EQ(recorder.PlayCount(), static_cast<std::int64_t>(RecordingAudioBackend::kKeptPlays + 10));
}

TEST(AudioShutdown, SourcesThatOutliveTheAudioSystemLetGoQuietly) {
    // The folder and the clip live outside the inner block, so at its end only the engine and its
    // contents are being torn down.
    SoundFolder folder;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Theme";
    clip->file = folder.Write("theme.wav", ToneWav(5.0));
    {
        Engine engine{std::make_unique<SimulatedClock>(kStep)};
        engine.Get<SceneManager>();  // before the audio system: scenes go after it
        auto* object = GameObject::Create("Music");
        DontDestroyOnLoad(object);
        auto& source = object->AddComponent<AudioSource>();
        source.SetClip(clip);
        // Looping keeps the voice alive until the engine is destroyed, so the source still has
        // something to release then.
        source.SetLoop(true);
        source.Play();
        engine.RunFrames(2);
    }  // the sanitizers catch a source reaching a destroyed system here
    // There is no value to compare; getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace audio_test
