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

engine::ObjectTemplate AudioManagerTemplate() {
    engine::ObjectTemplate t;
    t.name = std::string(kAudioManagerTemplate);
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        auto& manager = root->AddComponent<AudioManager>();
        manager.soundsSource = &engine::GameObject::Create("Sounds", &root->transform())->AddComponent<engine::AudioSource>();
        manager.musicSource = &engine::GameObject::Create("Music", &root->transform())->AddComponent<engine::AudioSource>();
        return root;
    };
    return t;
}

engine::ObjectTemplate AudioInstallerTemplate() {
    engine::ObjectTemplate t;
    t.name = std::string(kAudioInstallerTemplate);
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        auto& installer = root->AddComponent<AudioInstaller>();
        installer.m_audioDatabase = self.ValueOr<std::string>("m_audioDatabase", installer.m_audioDatabase);
        installer.m_prefab = self.ValueOr<std::string>("m_prefab", installer.m_prefab);
        return root;
    };
    return t;
}

}  // namespace

void RegisterAudio(engine::TemplateRegistry& templates) {
    engine::ConfigAssetFactory::Global().Register<AudioDatabase>(AudioDatabase::AssetTypeName);
    for (auto make : {&AudioManagerTemplate, &AudioInstallerTemplate}) {
        engine::ObjectTemplate t = make();
        if (!templates.Find(t.name)) templates.Register(std::move(t));
    }
}

}  // namespace varno
