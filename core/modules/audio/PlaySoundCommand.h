#pragma once
// PlaySoundCommand: plays one sound of the audio database once on a source, over whatever
// else that source plays. It loads the entry's clip (once: later plays reuse it), sets the
// source's pitch and plays the clip at the entry's volume, then completes with true; a clip
// that cannot be loaded, or a source that is gone by then, completes it with false.
#include "core/commands/AbstractCommand.h"
#include "core/modules/audio/AudioConfig.h"
#include "engine/di/Factory.h"
#include "engine/scene/Ref.h"

#include <string>

namespace varno::engine {
class AudioSource;
}

namespace varno {

class PlaySoundCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<PlaySoundCommand, engine::AudioSource*, AudioConfig, float> {};

    PlaySoundCommand(engine::AudioSource* source, AudioConfig config, float pitch);

    void Execute() override;
    std::string ToString() const override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::AudioSource> m_source;
    AudioConfig m_config;
    float m_pitch;
};

}  // namespace varno
