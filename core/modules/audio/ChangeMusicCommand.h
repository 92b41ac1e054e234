#pragma once
// ChangeMusicCommand: changes the track on the music source, across frames. With an entry of
// the audio database it loads the entry's clip (once, as sounds do); then, if the source
// plays a clip, it fades that out from its current volume over `fadeTime` seconds, stops it,
// gives the source the new clip, starts it at volume 0, waits one frame and fades it in to
// the entry's volume over `fadeTime`. Without an entry the old track fades out and the music
// stays off. With `fadeTime` 0 the old track stops at once and the new one plays at full
// volume from the frame after it starts. Completes with true when the change has ended.
//
// Destroy() stops the change where it is (the volume stays as it was then); the command
// then never completes. The change runs as a routine of the music source, so it also ends
// with the source.
#include "core/commands/AbstractCommand.h"
#include "core/modules/audio/AudioConfig.h"
#include "engine/di/Factory.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace varno::engine {
class AudioSource;
}

namespace varno {

class ChangeMusicCommand : public AbstractCommand {
public:
    class Factory
        : public engine::PlaceholderFactory<ChangeMusicCommand, engine::AudioSource*, std::optional<AudioConfig>, float> {};

    // A fade time that is negative (or not a number) counts as 0.
    ChangeMusicCommand(engine::AudioSource* musicSource, std::optional<AudioConfig> config, float fadeTime);

    void Execute() override;
    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }
    std::string ToString() const override;

private:
    void Begin(std::shared_ptr<engine::AudioClip> clip);
    static engine::Routine Change(std::shared_ptr<ChangeMusicCommand> self, std::shared_ptr<engine::AudioClip> clip);

    engine::Ref<engine::AudioSource> m_source;
    std::optional<AudioConfig> m_config;
    float m_fadeTime;
    engine::RoutineHandle m_routine;
    bool m_destroyed = false;
};

}  // namespace varno
