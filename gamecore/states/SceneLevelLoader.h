#pragma once
// The game scene's LevelLoader as the game states use it. Refers to the loader weakly:
// once the scene's loader is gone, requests are logged and dropped.
#include "engine/scene/Ref.h"
#include "gamecore/states/ILevelLoader.h"

namespace varno {

class LevelLoader;

class SceneLevelLoader final : public ILevelLoader {
public:
    explicit SceneLevelLoader(LevelLoader& loader);

    void Load(const std::string& levelId, LoadedCallback onLoaded) override;
    void Show(const std::string& levelId, ShowCallback onShowed, bool reshow) override;
    bool TryHideCurrentLevel() override;

private:
    LevelLoader* Loader(const char* request) const;

    engine::Ref<LevelLoader> m_loader;
};

}  // namespace varno
