/*
 * Plays one clip in two steps: Execute requests the load with a callback that owns the command,
 * and Play runs once the result is in. Either step reports a failure through OnCompleted(false),
 * so a listener learns of it in the same way.
 */
#include "core/modules/audio/PlaySoundCommand.h"

#include "engine/audio/AudioSource.h"
#include "engine/debug/Log.h"

#include <fmt/format.h>

namespace varno {

PlaySoundCommand::PlaySoundCommand(engine::AudioSource* source, AudioConfig config, float pitch)
    : m_source(source), m_config(std::move(config)), m_pitch(pitch) {}

std::string PlaySoundCommand::ToString() const { return fmt::format("PlaySoundCommand '{}'", m_config.audioClipName); }

void PlaySoundCommand::Execute() {
    // The load may finish on a later frame: the command stays alive until it has played.
    auto self = std::static_pointer_cast<PlaySoundCommand>(KeepAlive());
    if (!self) {
        engine::Log::Error("{}: commands are executed while a shared_ptr owns them", ToString());
        OnCompleted(false);
        return;
    }
    m_config.audioClip->WhenLoaded([self](std::shared_ptr<engine::AudioClip> clip) { self->Play(clip); });
}

void PlaySoundCommand::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // Looked up only now, because the source may have gone while the clip was loading.
    engine::AudioSource* source = m_source.Get();
    if (!clip || !source) {
        engine::Log::Error("{}: {}", ToString(), clip ? "the source is gone" : "its clip cannot be loaded");
        OnCompleted(false);
        return;
    }
    // Pitch is set on the source, while the volume goes with the one shot. Each play therefore
    // sets it first, or a sound at 1.5 would pass its pitch on to the next.
    source->SetPitch(m_pitch);
    source->PlayOneShot(clip, m_config.volume);
    OnCompleted(true);
}

}  // namespace varno
