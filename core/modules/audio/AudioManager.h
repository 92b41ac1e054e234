#pragma once
// AudioManager: the audio service, one object that survives scene changes, with two audio
// sources of its own (set in its template): one for sounds, one for music (which loops).
//
// Switches: "AudioManager_IsSoundActive" and "AudioManager_IsMusicActive" in the preference
// store, 1 on and 0 off, on when absent. A switch that is off mutes its source from the
// start of the run.
//
// While the application is paused both sources are muted; on resume each one follows its
// switch again. The switches themselves are not touched, so a player who turned the sound
// off still has it off after the pause, and one who had it on gets it back.
//
// The sound cooldown is shared: a sound played with a cooldown keeps every sound from
// starting until it has run out (counted down by the frame time).
#include "core/modules/audio/ChangeMusicCommand.h"
#include "core/modules/audio/IAudioManager.h"
#include "core/modules/audio/PlaySoundCommand.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>
#include <tuple>

namespace varno::engine {
class AudioSource;
class DiContainer;
}  // namespace varno::engine

namespace varno {

class IAudioDatabase;

class AudioManager : public engine::Behaviour, public IAudioManager {
public:
    using Interfaces = std::tuple<IAudioManager>;
    static constexpr std::string_view kSoundActiveKey = "AudioManager_IsSoundActive";
    static constexpr std::string_view kMusicActiveKey = "AudioManager_IsMusicActive";

    // Template settings.
    engine::Ref<engine::AudioSource> soundsSource;
    engine::Ref<engine::AudioSource> musicSource;

    void Inject(engine::DiContainer& container) override;

    bool CanPlay() const override { return m_canPlay; }
    void SetCanPlay(bool canPlay) override { m_canPlay = canPlay; }
    bool IsSoundActive() const override;
    void SetIsSoundActive(bool active) override;
    bool IsMusicActive() const override;
    void SetIsMusicActive(bool active) override;
    void PlaySound(std::string_view soundName, float pitch = 1.0f, float cooldown = 0.0f) override;
    void PlayMusic(std::string_view musicName, float fadeTime) override;

    // Seconds left before another sound may start.
    float Cooldown() const { return _cooldown; }
    // The music change running now, or nullptr.
    const std::shared_ptr<ChangeMusicCommand>& MusicChange() const { return m_changeMusicCommand; }
    bool IsPaused() const { return m_paused; }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnApplicationPause(bool paused);
    // Mutes each source whose switch is off, and both while paused.
    void ApplyMutes();

    IAudioDatabase* m_audioDatabase = nullptr;
    PlaySoundCommand::Factory* m_playSoundFactory = nullptr;
    ChangeMusicCommand::Factory* m_changeMusicFactory = nullptr;
    std::shared_ptr<ChangeMusicCommand> m_changeMusicCommand;
    bool m_canPlay = true;
    float _cooldown = 0.0f;
    bool m_paused = false;
    engine::EventToken m_pauseToken = engine::kNoEventToken;
};

}  // namespace varno
