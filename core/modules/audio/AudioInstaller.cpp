/*
 * Fills the container with what the audio manager needs, then binds the manager itself, whose
 * Inject resolves the database and both command factories.
 */
#include "core/modules/audio/AudioInstaller.h"

#include "core/modules/audio/AudioDatabase.h"
#include "core/modules/audio/AudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

namespace varno {

void AudioInstaller::InstallBindings() {
    engine::DiContainer& c = Container();
    std::shared_ptr<AudioDatabase> database = engine::Resources::Load<AudioDatabase>(m_audioDatabase);
    if (!database) {
        // Without its database the service still runs: every name is unknown and plays nothing.
        engine::Log::Error("Audio database '{}' not found: no sound or music will play", m_audioDatabase);
        // The empty database keeps IAudioDatabase resolvable for AudioManager::Inject; its lookups
        // return nullptr.
        database = std::make_shared<AudioDatabase>();
    }
    // Bound with its interfaces because the manager asks for IAudioDatabase, not for this class.
    c.BindInterfacesAndSelfTo<AudioDatabase>().FromInstance(database);
    c.BindFactory<PlaySoundCommand, PlaySoundCommand::Factory>();
    c.BindFactory<ChangeMusicCommand, ChangeMusicCommand::Factory>();
    BindPrefab<AudioManager>(detail::RegisteredTemplate(m_prefab));
}

}  // namespace varno
