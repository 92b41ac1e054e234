#pragma once
// Owns the level on screen and one resource loader per level identifier. Loading and
// showing are separate: the game states preload the next level while the result screen is
// up and show it when the next level starts.
//
//   levelLoader.Load(levelId);                                   // preload
//   levelLoader.Show(levelId, [](LevelInfo* level) { ... });     // load if needed, then show
//   levelLoader.TryHideCurrentLevel();
//
// A level resource that is an object template is instantiated under the level root through
// the container; one that is a configuration asset (or loaded without an asset) is shown on
// the scene's own level object. Showing an identifier other than the current one unloads
// the current resource first. Everything runs on the main thread.
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "gamecore/loading/LevelInfo.h"
#include "gamecore/loading/LevelResourceLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace varno {

namespace engine {
struct ObjectTemplate;
class Transform;
}  // namespace engine

class LevelLoader : public engine::Behaviour {
public:
    using LoadCallback = std::function<void(LevelResourceLoader&)>;
    using ShowCallback = std::function<void(LevelInfo*)>;
    using UnloadCallback = std::function<void(LevelResourceLoader*)>;

    // Takes the container (level objects are made through it) and the loader factory.
    void Inject(engine::DiContainer& container) override;

    // The scene's parent of created level objects, and its level object for levels that are
    // configuration assets (both set with the scene).
    void SetLevelRoot(engine::Transform* levelRoot) { m_levelRoot = levelRoot; }
    void SetLevelObject(LevelInfo* levelObject) { m_levelObject = levelObject; }

    // Preload; `callback` (may be empty) runs once the resource is loaded.
    void Load(const std::string& levelId, LoadCallback callback = {});
    // Load if needed, then show; `callback` (may be empty) gets the level on screen. With
    // `reshow` false a level already on screen under this identifier is kept as it is.
    void Show(const std::string& levelId, ShowCallback callback = {}, bool reshow = false);
    // Takes the current level off screen; false when none is on screen. The identifier is
    // kept, so showing another one later releases this level's resource first.
    bool TryHideCurrentLevel();
    // Unloads the loader for `levelId` (hiding it first when it is the current level) and
    // forgets it; `callback` gets the loader, or nullptr when there was none.
    void TryUnload(const std::string& levelId, UnloadCallback callback = {});

    // The loader for the identifier, made through the factory and registered when missing
    // (whatever `autoCreate` says: a loader is always given).
    std::shared_ptr<LevelResourceLoader> GetLevelResourceLoader(const std::string& levelId, bool autoCreate = true);
    // The loader of CurrentLevelId, or nullptr when there is no current identifier.
    std::shared_ptr<LevelResourceLoader> GetActiveLevelResourceLoader() const;
    bool IsLevel(std::string_view levelId) const { return m_currentLevelId == levelId; }

    // The level shown last (kept after hiding; none once its object is destroyed).
    LevelInfo* CurrentLevel() const { return m_currentLevelReactive.Value().Get(); }
    engine::IReadOnlyReactiveProperty<engine::Ref<LevelInfo>>& CurrentLevelReactive() { return m_currentLevelReactive; }
    // Empty when none.
    const std::string& CurrentLevelId() const { return m_currentLevelId; }
    bool IsLevelShowed() const { return m_isLevelShowed; }
    const std::map<std::string, std::shared_ptr<LevelResourceLoader>, std::less<>>& Loaders() const { return m_loaders; }

protected:
    // Instantiates `levelTemplate` under the level root through the container and returns
    // its LevelInfo; nullptr (logged, the object destroyed) when the template has none.
    virtual LevelInfo* CreateLevel(const engine::ObjectTemplate& levelTemplate);
    // The level resources belong to the loader: they are released with it.
    void OnDestroy() override;

private:
    void ShowLoaded(LevelResourceLoader& loader, const ShowCallback& callback);
    void UnloadLoader(const std::shared_ptr<LevelResourceLoader>& loader, UnloadCallback callback);
    void SetRootActive(bool active);

    engine::DiContainer* m_container = nullptr;
    LevelResourceLoader::Factory* m_loaderFactory = nullptr;
    engine::Ref<engine::Transform> m_levelRoot;
    engine::Ref<LevelInfo> m_levelObject;
    engine::Ref<LevelInfo> m_instantiatedLevel;
    bool m_hasInstantiatedLevel = false;
    engine::ReactiveProperty<engine::Ref<LevelInfo>> m_currentLevelReactive;
    std::string m_currentLevelId;
    bool m_isLevelShowed = false;
    std::map<std::string, std::shared_ptr<LevelResourceLoader>, std::less<>> m_loaders;
};

}  // namespace varno
