/*
 * Plays sounds and music by name and keeps the mutes of both sources in step with the stored
 * switches and the application's pause. A play request looks up its entry and gives a copy to a
 * command made by a factory, which does the loading and playing. Changes of a switch or of the
 * pause end in ApplyMutes, which works out both mutes afresh. Inject has to run before the first
 * play request, since the factories are used without a null check.
 */
#include "core/modules/audio/AudioManager.h"

#include "core/modules/audio/AudioDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <optional>

namespace varno {
namespace {

// Only 1 counts as on: a stored 2 reads as off.
bool ReadSwitch(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }

}  // namespace

void AudioManager::Inject(engine::DiContainer& container) {
    m_audioDatabase = &container.Resolve<IAudioDatabase>();
    m_playSoundFactory = &container.Resolve<PlaySoundCommand::Factory>();
    m_changeMusicFactory = &container.Resolve<ChangeMusicCommand::Factory>();
}

void AudioManager::Awake() {
    if (auto* music = musicSource.Get()) music->SetLoop(true);
    auto& pause = gameObject().manager().engine().Get<engine::ApplicationPause>();
    // Read here as well as subscribed to, so a manager made during a pause starts muted.
    m_paused = pause.IsPaused();
    engine::Ref<AudioManager> self(this);
    m_pauseToken = pause.Changed.Subscribe([self](bool paused) {
        if (AudioManager* manager = self.Get()) manager->OnApplicationPause(paused);
    });
    ApplyMutes();
}

void AudioManager::OnDestroy() {
    if (auto* pause = gameObject().manager().engine().TryGet<engine::ApplicationPause>())
        pause->Changed.Unsubscribe(m_pauseToken);
    m_pauseToken = engine::kNoEventToken;
    // Dropping the pointer alone would not end the change, because its routine owns the command
    // too.
    if (m_changeMusicCommand) m_changeMusicCommand->Destroy();
    m_changeMusicCommand.reset();
}

void AudioManager::Update() {
    // This may end just below 0: 0.01 left and a frame of 0.016 give -0.006, which PlaySound takes
    // as run out.
    if (_cooldown > 0.0f) _cooldown -= engine::Time::DeltaTime();
}

bool AudioManager::IsSoundActive() const { return ReadSwitch(kSoundActiveKey); }
bool AudioManager::IsMusicActive() const { return ReadSwitch(kMusicActiveKey); }

void AudioManager::SetIsSoundActive(bool active) {
    engine::PlayerPrefs::SetInt(kSoundActiveKey, active ? 1 : 0);
    ApplyMutes();
}

void AudioManager::SetIsMusicActive(bool active) {
    engine::PlayerPrefs::SetInt(kMusicActiveKey, active ? 1 : 0);
    ApplyMutes();
}

void AudioManager::OnApplicationPause(bool paused) {
    m_paused = paused;
    ApplyMutes();
}

void AudioManager::ApplyMutes() {
    if (auto* sounds = soundsSource.Get()) sounds->SetMute(m_paused || !IsSoundActive());
    if (auto* music = musicSource.Get()) music->SetMute(m_paused || !IsMusicActive());
}

void AudioManager::PlaySound(std::string_view soundName, float pitch, float cooldown) {
    if (_cooldown > 0.0f || !CanPlay() || soundName.empty()) return;
    const AudioConfig* config = m_audioDatabase ? m_audioDatabase->GetSoundByName(soundName) : nullptr;
    if (!config) return;
    m_playSoundFactory->Create(soundsSource.Get(), *config, pitch)->Execute();
    // Counts from the request, even if the clip is still loading; an unknown name has returned
    // earlier and starts no cooldown.
    if (cooldown > 0.0f) _cooldown = cooldown;
}

void AudioManager::PlayMusic(std::string_view musicName, float fadeTime) {
    if (!CanPlay()) return;
    // Unlike in PlaySound, an unknown name goes on: the command then gets no entry and fades the
    // old track out.
    const AudioConfig* config = m_audioDatabase ? m_audioDatabase->GetSoundByName(musicName) : nullptr;
    // A change still running stops where it is; the new one fades from there.
    if (auto running = std::exchange(m_changeMusicCommand, nullptr)) running->Destroy();

    std::shared_ptr<ChangeMusicCommand> command = m_changeMusicFactory->Create(
        musicSource.Get(), config ? std::optional<AudioConfig>(*config) : std::nullopt, fadeTime);
    // Stored before Execute, because a command that completes at once must find itself here to be
    // cleared.
    m_changeMusicCommand = command;
    engine::Ref<AudioManager> self(this);
    // Weak, because the command's own event keeps the handler, and a shared_ptr in it would form a
    // cycle.
    std::weak_ptr<ChangeMusicCommand> weak = command;
    command->Completed.Subscribe([self, weak](ICommand&, bool) {
        AudioManager* manager = self.Get();
        // The comparison keeps an older command's completion from clearing a newer one.
        if (manager && manager->m_changeMusicCommand && manager->m_changeMusicCommand == weak.lock())
            manager->m_changeMusicCommand.reset();
    });
    command->Execute();
}

}  // namespace varno
