#pragma once
// AudioInstaller: puts the audio service into the application context. It lives on the
// "AudioInstaller" installer template (listed in the core loader's configuration) and binds
// the audio database (built-in resource m_audioDatabase; an empty one, with an error, when
// there is none), the two command factories, and the AudioManager, made once from the
// m_prefab template as an object that survives scene changes.
#include "core/services/installers/PrefabInstaller.h"

#include <memory>
#include <string>

namespace varno {

class AudioInstaller final : public PrefabInstaller {
public:
    std::string m_audioDatabase = "AudioDatabase";
    std::string m_prefab = "AudioManager";

    void InstallBindings() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AudioInstaller>(*this); }
};

}  // namespace varno
