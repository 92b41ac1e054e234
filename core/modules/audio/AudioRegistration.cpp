/*
 * Supplies the functions that build the audio objects and registers them under their template
 * names. Each function creates a root object named after its template, adds the component and
 * fills in its settings. The database's asset type goes to the global factory instead, under the
 * name its JSON carries in "$type".
 */
#include "core/modules/audio/AudioRegistration.h"

#include "core/modules/audio/AudioDatabase.h"
#include "core/modules/audio/AudioInstaller.h"
#include "core/modules/audio/AudioManager.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateRegistry.h"

namespace varno {
namespace {

// Sounds and music get separate child objects, so the pitch, volume and mute of one source leave
// the other alone.
engine::AudioSource& AddSource(const char* name, engine::GameObject& root) {
    return engine::GameObject::Create(name, &root.transform())->AddComponent<engine::AudioSource>();
}

engine::GameObject* BuildAudioManager(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    auto& manager = root->AddComponent<AudioManager>();
    // Awake sets looping and mutes through these references and skips a null one, so they must be
    // set before it runs.
    manager.soundsSource = &AddSource("Sounds", *root);
    manager.musicSource = &AddSource("Music", *root);
    return root;
}

engine::GameObject* BuildAudioInstaller(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(self.name, parent);
    auto& installer = root->AddComponent<AudioInstaller>();
    // The component's own default is the fallback, so a template without this value keeps
    // "AudioDatabase".
    installer.m_audioDatabase = self.ValueOr<std::string>("m_audioDatabase", installer.m_audioDatabase);
    installer.m_prefab = self.ValueOr<std::string>("m_prefab", installer.m_prefab);
    return root;
}

}  // namespace

void RegisterAudio(engine::TemplateRegistry& templates) {
    engine::ConfigAssetFactory::Global().Register<AudioDatabase>(AudioDatabase::AssetTypeName);
    templates.RegisterOnce(kAudioManagerTemplate, &BuildAudioManager);
    templates.RegisterOnce(kAudioInstallerTemplate, &BuildAudioInstaller);
}

}  // namespace varno
