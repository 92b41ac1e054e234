/*
 * Tests the change of pitch on plain sample vectors, then plays generated tones through
 * SdlMixerBackend. The playing tests write a clip to a temporary folder, start a voice on it and
 * call Update in a loop until the voice ends. They then read what the backend measured of its own
 * mix. Where SDL audio cannot be opened they are skipped, not failed.
 */
#include "../WavWriter.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/sdl/PitchedSamples.h"
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace audio_test {
namespace {

using namespace varno::engine;
using varno::engine::sdl::PitchedSamples;
using varno::engine::sdl::SdlMixerBackend;

TEST(PitchedSamples, ReadsTheFramesFasterOrSlower) {
    const std::vector<std::int16_t> stereo{0, 100, 10, 110, 20, 120, 30, 130};  // 4 frames
    // Samples are interleaved, left then right, and whole frames are picked: double speed takes
    // frames 0 and 2.
    EXPECT_EQ(PitchedSamples(stereo, 2, 2.0f), (std::vector<std::int16_t>{0, 100, 20, 120}));
    // Half speed gives 8 frames, and every second one lies midway between its neighbours: 0 and 10
    // give 5, 100 and 110 give 105. The last frame has no successor, so it is repeated.
    EXPECT_EQ(PitchedSamples(stereo, 2, 0.5f),
              (std::vector<std::int16_t>{0, 100, 5, 105, 10, 110, 15, 115, 20, 120, 25, 125, 30, 130, 30, 130}));
    EXPECT_EQ(PitchedSamples(stereo, 2, 1.0f), stereo);
    // A pitch of zero, no samples or no channels gives an empty result.
    EXPECT_TRUE(PitchedSamples(stereo, 2, 0.0f).empty());
    EXPECT_TRUE(PitchedSamples({}, 2, 1.5f).empty());
    EXPECT_TRUE(PitchedSamples(stereo, 0, 1.0f).empty());
}

// Real output through SDL's dummy driver: it mixes in real time for no one, so what the
// mixer made can be measured without a sound card.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // The driver is chosen through the environment, so it has to be set before this call opens
        // the audio.
        backend = SdlMixerBackend::Open(error);
        if (!backend) GTEST_SKIP() << "SDL audio cannot be opened here: " << error;
    }

    // Writes the bytes to disk and returns a clip that names the file. A VoiceStart holds a
    // pointer to the clip, so tests keep it in a local variable.
    AudioClip Clip(const std::string& name, const std::string& bytes) {
        return AudioClip{name, folder.Write(name + ".wav", bytes)};
    }
    // Waits (in real time, at most `limit`) until `done` holds.
    template <typename Done>
    bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The voice plays on in real time, and Update gives the backend its turn between two
            // checks.
            backend->Update(0.0);
        }
        return true;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the backend before the
    // folder with its files is deleted.
    SoundFolder folder;
    std::shared_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, APlayedClipIsMixedAndEnds) {
    EXPECT_EQ(backend->Driver(), "dummy");
    AudioClip tone = Clip("Tone", ToneWav(0.3, 22050, 1, 0.8f));
    VoiceStart voice;
    voice.id = 1;
    voice.clip = &tone;
    voice.source = "Sounds";
    ASSERT_TRUE(backend->Start(voice));
    EXPECT_TRUE(backend->IsPlaying(1));
    ASSERT_TRUE(WaitFor([&] { return !backend->IsPlaying(1); }));
    // The tone peaks near 0.8 and lasts 0.3 s; both limits leave room for mixing and timing.
    EXPECT_GT(backend->LoudestMixed(), 0.5f);
    EXPECT_GT(backend->SecondsMixed(), 0.25);
}

TEST_F(SdlMixerBackendTest, SilentVoicesAddNothingToTheMix) {
    AudioClip tone = Clip("Tone", ToneWav(0.2, 22050, 1, 0.8f));
    VoiceStart voice;
    voice.id = 1;
    voice.clip = &tone;
    voice.volume = 0.0f;
    voice.pitch = 1.5f;
    ASSERT_TRUE(backend->Start(voice));
    ASSERT_TRUE(WaitFor([&] { return !backend->IsPlaying(1); }));
    // An exact zero is expected: a voice at volume 0 may not leak even one faint sample.
    EXPECT_EQ(backend->LoudestMixed(), 0.0f);
}

TEST_F(SdlMixerBackendTest, MoreVoicesThanChannelsStillPlayAndStopOneByOne) {
    AudioClip tone = Clip("Tone", ToneWav(1.0, 22050, 1, 0.1f));
    VoiceStart voice;
    voice.clip = &tone;
    // Looping keeps all 40 voices alive however long the starts take, so none can end by itself
    // before it is checked.
    voice.loop = true;
    for (VoiceId id = 1; id <= 40; ++id) {
        voice.id = id;
        ASSERT_TRUE(backend->Start(voice)) << id;
    }
    for (VoiceId id = 1; id <= 40; ++id) EXPECT_TRUE(backend->IsPlaying(id)) << id;
    backend->Stop(7, 0.0);
    EXPECT_FALSE(backend->IsPlaying(7));
    // The neighbour still plays, so the stop hit voice 7 alone.
    EXPECT_TRUE(backend->IsPlaying(8));
}

TEST_F(SdlMixerBackendTest, AFileTheMixerCannotDecodeIsRefused) {
    AudioClip broken = Clip("Broken", "not a sound");
    VoiceStart voice;
    voice.id = 1;
    voice.clip = &broken;
    EXPECT_FALSE(backend->Start(voice));
    EXPECT_FALSE(backend->IsPlaying(1));
}

}  // namespace
}  // namespace audio_test
