/*
 * Connects the SDL mixer backend to the audio system and disconnects it again. The caller keeps
 * the returned pointer and hands it to CloseAudioOutput, which empties it, so a second close does
 * nothing.
 */
#include "engine/audio/sdl/AudioOutput.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/debug/Log.h"

namespace varno::engine::sdl {

std::shared_ptr<SdlMixerBackend> OpenAudioOutput(AudioSystem& audio) {
    std::string error;
    std::shared_ptr<SdlMixerBackend> output = SdlMixerBackend::Open(error);
    if (!output) {
        Log::Warning("No audio output ({}): the game plays silently", error);
        return nullptr;
    }
    if (!output->DeviceError().empty())
        Log::Warning("No audio device could be opened ({}): sound is mixed for SDL's dummy driver", output->DeviceError());
    Log::Info("Audio output through SDL2_mixer: driver {}, {} Hz, {} channels", output->Driver(), output->Frequency(),
              output->Channels());
    audio.SetBackend(output);
    return output;
}

void CloseAudioOutput(AudioSystem& audio, std::shared_ptr<SdlMixerBackend>& output) {
    if (!output) return;
    // The audio system lets go of the backend first; the caller's pointer still keeps it alive for
    // the figures logged next.
    audio.SetBackend(nullptr);
    Log::Info("Audio output closed: {:.1f} s mixed, loudest sample {:.2f}", output->SecondsMixed(), output->LoudestMixed());
    output.reset();
}

}  // namespace varno::engine::sdl
