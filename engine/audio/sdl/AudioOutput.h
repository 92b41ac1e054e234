#pragma once
// The window's sound, started and ended in one place each: Open tries the audio device, then
// SDL's dummy driver, installs the SDL2_mixer backend and says what it got in one line (a
// warning when the device would not open); with no audio at all the recording backend stays,
// silent, after one warning. Close puts the recording backend back and logs how much sound
// was mixed and how loud it got:
//   Audio output closed: 41.3 s mixed, loudest sample 0.62
#include <memory>

namespace varno::engine {
class AudioSystem;
}

namespace varno::engine::sdl {

class SdlMixerBackend;

std::shared_ptr<SdlMixerBackend> OpenAudioOutput(AudioSystem& audio);
void CloseAudioOutput(AudioSystem& audio, std::shared_ptr<SdlMixerBackend>& output);

}  // namespace varno::engine::sdl
