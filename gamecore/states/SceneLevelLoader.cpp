/*
 * Passes the game states' level requests on to a loader it does not own. Every request first goes
 * through one checked lookup, which logs the request's name and gives null when the loader is
 * gone. A dropped request does not run its callback, so a state must not count on hearing back.
 */
#include "gamecore/states/SceneLevelLoader.h"

#include "engine/debug/Log.h"
#include "gamecore/loading/LevelLoader.h"

namespace varno {

SceneLevelLoader::SceneLevelLoader(LevelLoader& loader) : m_loader(loader) {}

LevelLoader* SceneLevelLoader::Loader(const char* request) const {
    LevelLoader* loader = m_loader.Get();
    if (!loader) engine::Log::Warning("The level loader is gone: {} ignored", request);
    return loader;
}

void SceneLevelLoader::Load(const std::string& levelId, LoadedCallback onLoaded) {
    if (auto* loader = Loader("Load")) {
        LevelLoader::LoadCallback callback;
        // The extra lambda drops the argument the caller has no use for. With no onLoaded the
        // callback stays empty, rather than a wrapper that looks set but has nothing to call.
        if (onLoaded) callback = [onLoaded = std::move(onLoaded)](LevelResourceLoader&) { onLoaded(); };
        loader->Load(levelId, std::move(callback));
    }
}

void SceneLevelLoader::Show(const std::string& levelId, ShowCallback onShowed, bool reshow) {
    if (auto* loader = Loader("Show")) loader->Show(levelId, std::move(onShowed), reshow);
}

bool SceneLevelLoader::TryHideCurrentLevel() {
    auto* loader = Loader("TryHideCurrentLevel");
    return loader && loader->TryHideCurrentLevel();
}

}  // namespace varno
