/*
 * Keeps a map of resource loaders by level id and moves at most one level at a time on and off
 * screen. Show waits for the resource, unloads a different current level if there is one, and ends
 * in ShowLoaded, which creates or activates the level object and publishes it. The current id and
 * the shown flag are separate state: hiding clears only the flag, while unloading clears both.
 * Callbacks hold a Ref to this object and check it, because a load may finish after the object is
 * destroyed.
 */
#include "gamecore/loading/LevelLoader.h"

#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"

namespace varno {

void LevelLoader::Inject(engine::DiContainer& container) {
    // Both pointers are borrowed, so the container and the factory must outlive their use here.
    m_container = &container;
    m_loaderFactory = &container.Resolve<LevelResourceLoader::Factory>();
}

std::shared_ptr<LevelResourceLoader> LevelLoader::GetLevelResourceLoader(const std::string& levelId, bool autoCreate) {
    (void)autoCreate;
    if (auto it = m_loaders.find(levelId); it != m_loaders.end()) return it->second;
    std::shared_ptr<LevelResourceLoader> loader;
    if (m_loaderFactory) {
        loader = m_loaderFactory->Create(levelId);
    } else {
        engine::Log::Error("LevelLoader has no loader factory (not injected): level '{}' cannot be loaded", levelId);
        // This loader never receives a GameCoreConfig, so its load finds no asset reference; it is
        // registered anyway, which keeps the returned pointer non-null for Load and Show.
        loader = std::make_shared<LevelResourceLoader>(levelId);
    }
    m_loaders.emplace(levelId, loader);
    return loader;
}

std::shared_ptr<LevelResourceLoader> LevelLoader::GetActiveLevelResourceLoader() const {
    if (m_currentLevelId.empty()) return nullptr;
    auto it = m_loaders.find(m_currentLevelId);
    return it == m_loaders.end() ? nullptr : it->second;
}

void LevelLoader::Load(const std::string& levelId, LoadCallback callback) {
    GetLevelResourceLoader(levelId)->Load(std::move(callback));
}

void LevelLoader::Show(const std::string& levelId, ShowCallback callback, bool reshow) {
    engine::Ref<LevelLoader> self(this);
    GetLevelResourceLoader(levelId)->Load([self, callback, reshow](LevelResourceLoader& loader) {
        LevelLoader* levelLoader = self.Get();
        if (!levelLoader) return;
        if (!reshow && levelLoader->m_currentLevelId == loader.Id() && levelLoader->m_isLevelShowed) {
            if (callback) callback(levelLoader->CurrentLevel());
            return;
        }
        // A reshow of the current id lands here and keeps the resource: ShowLoaded hides the old
        // object and sets the level up again without unloading.
        if (levelLoader->m_currentLevelId.empty() || levelLoader->m_currentLevelId == loader.Id()) {
            levelLoader->ShowLoaded(loader, callback);
            return;
        }
        // Held while the previous level is unloaded.
        std::shared_ptr<LevelResourceLoader> next = loader.shared_from_this();
        // May be null when the current id has no registered loader; UnloadLoader then calls back
        // at once and the next level is still shown.
        auto previous = levelLoader->GetActiveLevelResourceLoader();
        levelLoader->UnloadLoader(previous, [self, next, callback](LevelResourceLoader*) {
            if (LevelLoader* l = self.Get()) l->ShowLoaded(*next, callback);
        });
    });
}

void LevelLoader::ShowLoaded(LevelResourceLoader& loader, const ShowCallback& callback) {
    // Must run before the members below change, since hiding relies on m_instantiatedLevel and its
    // flag still describing the old level.
    if (m_isLevelShowed) TryHideCurrentLevel();
    m_currentLevelId = loader.Id();

    LevelInfo* level = nullptr;
    std::shared_ptr<LevelConfig> config;
    if (const auto& levelTemplate = loader.Asset().Template) {
        SetRootActive(true);
        level = CreateLevel(*levelTemplate);
        if (level) {
            m_instantiatedLevel = level;
            m_hasInstantiatedLevel = true;
        } else {
            SetRootActive(false);
        }
    }
    // Reached for configuration assets, for loads without an asset, and when a template yielded no
    // level. In the last two cases `config` stays null.
    if (!level) {
        level = m_levelObject.Get();
        if (!level) {
            engine::Log::Error("Level '{}' cannot be shown: no level object in the scene", loader.Id());
            if (callback) callback(nullptr);
            // The id is already set but the shown flag is still false, so a later Show of the same
            // level tries again instead of returning early.
            return;
        }
        level->gameObject().SetActive(true);
        config = std::dynamic_pointer_cast<LevelConfig>(loader.Asset().Config);
    }

    // Initialised before the reactive value changes, so subscribers to the current level see one
    // that already has its configuration.
    level->Initialize(config);
    m_isLevelShowed = true;
    m_currentLevelReactive.SetValue(engine::Ref<LevelInfo>(level));
    if (callback) callback(CurrentLevel());
}

bool LevelLoader::TryHideCurrentLevel() {
    if (m_currentLevelId.empty() || !m_isLevelShowed) return false;
    // The flag is kept apart from the Ref so that a level object destroyed elsewhere still gets
    // the root deactivated and the state reset.
    if (m_hasInstantiatedLevel) {
        if (LevelInfo* level = m_instantiatedLevel.Get()) {
            level->DeInitialize();
            engine::Destroy(&level->gameObject());
        }
        SetRootActive(false);
        m_instantiatedLevel.Reset();
        m_hasInstantiatedLevel = false;
    } else if (LevelInfo* levelObject = m_levelObject.Get()) {
        levelObject->gameObject().SetActive(false);
    }
    m_isLevelShowed = false;
    return true;
}

void LevelLoader::TryUnload(const std::string& levelId, UnloadCallback callback) {
    auto it = m_loaders.find(levelId);
    UnloadLoader(it == m_loaders.end() ? nullptr : it->second, std::move(callback));
}

void LevelLoader::UnloadLoader(const std::shared_ptr<LevelResourceLoader>& loader, UnloadCallback callback) {
    if (!loader) {
        if (callback) callback(nullptr);
        return;
    }
    // The level leaves the screen before its asset is released below. The id is cleared only
    // afterwards, because TryHideCurrentLevel does nothing when it is empty.
    if (loader->Id() == m_currentLevelId) {
        TryHideCurrentLevel();
        m_currentLevelId.clear();
    }
    engine::Ref<LevelLoader> self(this);
    std::shared_ptr<LevelResourceLoader> held = loader;
    held->Unload([self, held, callback](LevelResourceLoader& unloaded) {
        if (LevelLoader* levelLoader = self.Get()) {
            auto it = levelLoader->m_loaders.find(unloaded.Id());
            // Erases only if the entry is still this loader, so a newer one registered under the
            // same id survives. `held` keeps the loader alive past the erase for the callback.
            if (it != levelLoader->m_loaders.end() && it->second == held) levelLoader->m_loaders.erase(it);
        }
        if (callback) callback(&unloaded);
    });
}

LevelInfo* LevelLoader::CreateLevel(const engine::ObjectTemplate& levelTemplate) {
    engine::Transform* parent = m_levelRoot.Get();
    engine::GameObject* root = m_container ? engine::InstantiateTemplate(*m_container, levelTemplate, parent)
                                           : engine::Instantiate(levelTemplate, parent);
    if (!root) return nullptr;
    LevelInfo* level = root->GetComponent<LevelInfo>();
    if (!level) {
        engine::Log::Error("Level template '{}' has no LevelInfo on its root object", levelTemplate.name);
        // `level` is null here, so the caller gets nullptr and no half-made object stays under the
        // root.
        engine::Destroy(root);
    }
    return level;
}

void LevelLoader::OnDestroy() {
    // Moved out first so that anything reaching m_loaders during an unload cannot disturb the
    // iteration.
    auto loaders = std::move(m_loaders);
    m_loaders.clear();
    for (auto& [id, resource] : loaders) resource->Unload({});
}

void LevelLoader::SetRootActive(bool active) {
    if (engine::Transform* root = m_levelRoot.Get()) root->gameObject().SetActive(active);
}

}  // namespace varno
