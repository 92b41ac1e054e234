/*
 * Carries out a music change in stages: Execute waits for the clip, Begin starts the routine, and
 * Change fades frame by frame. The load callback and the routine each hold a shared_ptr to the
 * command, so it outlives the caller's pointer. Destroy can come during either wait: m_destroyed
 * turns away a load that finishes late, and stopping the routine ends a fade.
 */
#include "core/modules/audio/ChangeMusicCommand.h"

#include "engine/audio/AudioSource.h"
#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <cmath>

namespace varno {
namespace {

// NaN needs its own test, because `seconds < 0` is false for it.
float FadeTime(float seconds) { return std::isnan(seconds) || seconds < 0.0f ? 0.0f : seconds; }

engine::Engine& EngineOf(const engine::AudioSource& source) { return source.gameObject().manager().engine(); }

}  // namespace

ChangeMusicCommand::ChangeMusicCommand(engine::AudioSource* musicSource, std::optional<AudioConfig> config,
                                       float fadeTime)
    : m_source(musicSource), m_config(std::move(config)), m_fadeTime(FadeTime(fadeTime)) {}

std::string ChangeMusicCommand::ToString() const {
    return fmt::format("ChangeMusicCommand '{}'", m_config ? m_config->audioClipName : std::string("(none)"));
}

void ChangeMusicCommand::Execute() {
    auto self = std::static_pointer_cast<ChangeMusicCommand>(KeepAlive());
    if (!self || !m_source) {
        engine::Log::Error("{}: {}", ToString(), self ? "there is no music source" : "commands are executed while a shared_ptr owns them");
        OnCompleted(false);
        return;
    }
    // With no entry there is nothing to load, so the fade-out begins with a null clip.
    if (!m_config) {
        Begin(nullptr);
        return;
    }
    m_config->audioClip->WhenLoaded([self](std::shared_ptr<engine::AudioClip> clip) {
        // Destroyed during the load: the old track has not been touched yet and plays on.
        if (self->m_destroyed) return;
        if (!clip) {
            engine::Log::Error("{}: its clip cannot be loaded; the music goes on as it was", self->ToString());
            self->OnCompleted(false);
            return;
        }
        self->Begin(std::move(clip));
    });
}

void ChangeMusicCommand::Begin(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* source = m_source.Get();
    if (!source) {
        engine::Log::Error("{}: the music source is gone", ToString());
        OnCompleted(false);
        return;
    }
    auto self = std::static_pointer_cast<ChangeMusicCommand>(KeepAlive());
    m_routine = EngineOf(*source).Get<engine::Routines>().Start(Change(self, std::move(clip)), source->LifetimeToken());
}

void ChangeMusicCommand::Destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    // Stopping the routine drops the reference it holds on this command.
    auto keep = KeepAlive();
    // Still empty while the clip loads; the flag set above is then enough to prevent the change.
    if (!m_routine) return;
    if (engine::AudioSource* source = m_source.Get()) EngineOf(*source).Get<engine::Routines>().Stop(m_routine);
    m_routine = {};
}

// The routine belongs to the music source: it is not resumed once the source is gone, so the
// source it reads stays valid between its waits.
engine::Routine ChangeMusicCommand::Change(std::shared_ptr<ChangeMusicCommand> self, std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource& source = *self->m_source.Get();
    const float fadeTime = self->m_fadeTime;
    const float volume = self->m_config ? self->m_config->volume : 0.0f;

    // With nothing playing there is no fade-out to wait for, and the new track starts without that
    // delay.
    if (source.clip() && source.isPlaying()) {
        const float from = source.volume();
        // A fade time of 0 skips the loop, which also keeps the division below from having a zero
        // divisor.
        for (float t = 0.0f; t < fadeTime;) {
            t += engine::Time::DeltaTime();
            // From 0.8 over 2 seconds, t = 0.5 gives 0.6, and a last step to t = 2.1 asks for
            // -0.04.
            source.SetVolume(from * (1.0f - t / fadeTime));  // the last step may ask below 0: the source takes 0
            co_await engine::NextFrame{};
        }
    }
    source.Stop();
    // Set before Play, so the new track does not start at the volume the old one had.
    source.SetVolume(0.0f);
    source.SetClip(clip);
    if (clip) {
        source.Play();
        co_await engine::NextFrame{};
        for (float t = 0.0f; t < fadeTime;) {
            t += engine::Time::DeltaTime();
            source.SetVolume(t / fadeTime * volume);
            co_await engine::NextFrame{};
        }
        // Sets the exact volume after a last step that overshot (t = 2.1 of 2 asks for 1.05 times
        // it), and is the only step that raises it when the fade time is 0.
        source.SetVolume(volume);
    }
    // Cleared before completing, so a completion handler that calls Destroy finds no routine to
    // stop.
    self->m_routine = {};
    self->OnCompleted(true);
}

}  // namespace varno
