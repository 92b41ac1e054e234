#pragma once
// What the game states need of the level loader: preload a level resource, show it, take
// it off screen. The game scene's LevelLoader implements it.
#include <functional>
#include <string>

namespace varno {

class LevelInfo;

class ILevelLoader {
public:
    using LoadedCallback = std::function<void()>;
    using ShowCallback = std::function<void(LevelInfo*)>;

    virtual ~ILevelLoader() = default;
    // Preload; `onLoaded` (may be empty) runs once the resource is loaded.
    virtual void Load(const std::string& levelId, LoadedCallback onLoaded) = 0;
    // Load if needed, then show; `onShowed` (may be empty) gets the level on screen.
    virtual void Show(const std::string& levelId, ShowCallback onShowed, bool reshow) = 0;
    virtual bool TryHideCurrentLevel() = 0;
};

}  // namespace varno
