#pragma once
// SceneManager: the engine facility that owns every object, through the loaded scenes.
//
// Build settings list the built scenes in build-index order (0 the start scene, 1 the game
// scene); module scenes are registered by name only. A scene is made by its builder, which
// creates the scene's objects; their Awake and OnEnable run after the whole builder is done,
// then sceneLoaded is raised.
//
// LoadScene finishes in the call; LoadSceneAsync and UnloadSceneAsync finish in
// FramePhase::SceneChanges of the next frame (at least one frame after the call), requests
// in the order made. Unloading a scene destroys its objects (OnDisable, then OnDestroy) except
// those moved to the survive-unload set with DontDestroyOnLoad.
//
// It also drives the per-frame behaviour calls (Update, LateUpdate) and carries out the
// deferred destruction of FramePhase::Destroy.
#include "engine/runtime/Disposable.h"
#include "engine/reactive/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;
class Routines;

namespace detail {
class BehaviourRunner;
class LifecycleHold;
}  // namespace detail

enum class LoadSceneMode { Single, Additive };
// Accepted for callers written against engines that unload scene-embedded assets; scenes
// here embed none (assets belong to engine/assets), so both options unload the same.
enum class UnloadSceneOptions { None, UnloadAllEmbeddedSceneObjects };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr std::string_view kSurviveUnloadSceneName = "DontDestroyOnLoad";

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // --- build settings ---
    // Appends a built scene; returns its build index. Names are unique across both lists
    // (std::invalid_argument otherwise).
    int RegisterBuildScene(std::string name, Builder builder);
    void RegisterScene(std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(m_buildScenes.size()); }

    // --- loading and unloading ---
    // Unknown index or name: std::invalid_argument.
    Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unknown index or name: an error is logged and the operation finishes with HasError().
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene not loaded, the survive-unload set and the last loaded scene cannot be unloaded:
    // the operation finishes with an error. A second request for the same scene returns the
    // pending operation.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene,
                                                     UnloadSceneOptions options = UnloadSceneOptions::None);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex,
                                                     UnloadSceneOptions options = UnloadSceneOptions::None);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name,
                                                     UnloadSceneOptions options = UnloadSceneOptions::None);

    // --- queries (loaded and loading scenes, without the survive-unload set) ---
    int sceneCount() const { return static_cast<int>(m_scenes.size()); }
    // Throws std::out_of_range outside 0..sceneCount-1.
    Scene GetSceneAt(int index) const;
    // The loaded (or loading) scene with that build index, else an invalid handle; an index
    // outside the build settings throws std::out_of_range.
    Scene GetSceneByBuildIndex(int buildIndex) const;
    Scene GetSceneByName(std::string_view name) const;
    Scene GetActiveScene() const;
    // New root objects go to the active scene. Returns false for a scene that is not loaded.
    bool SetActiveScene(const Scene& scene);
    Scene GetSurviveUnloadScene();
    // Moves a root object (and its children) to another loaded scene.
    void MoveGameObjectToScene(GameObject& object, const Scene& scene);
    // Moves the root of the object's hierarchy to the survive-unload set.
    void DontDestroyOnLoad(GameObject& object);

    // Objects with a component of type T, in scene order, depth first.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Calls visit for every object while it returns true.
    void ForEachObject(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    Event<Scene, LoadSceneMode> sceneLoaded{"sceneLoaded"};
    Event<Scene> sceneUnloaded{"sceneUnloaded"};

    Engine& engine() const { return m_engine; }
    Routines& routines() const { return m_routines; }

private:
    friend class GameObject;
    friend class detail::Hierarchy;
    friend class detail::Lifecycle;
    friend class detail::LifecycleHold;
    friend class detail::ObjectCloner;

    struct SceneEntry {
        std::string name;
        int buildIndex = -1;
        Builder builder;
    };
    struct PendingOperation {
        enum class Kind { Load, Unload, Fail };
        Kind kind = Kind::Fail;
        std::shared_ptr<AsyncOperation> operation;
        std::int64_t readyFrame = 0;
        std::shared_ptr<detail::SceneData> scene;
        LoadSceneMode mode = LoadSceneMode::Single;
        const SceneEntry* entry = nullptr;
        std::string error;
    };
    struct DestroyRequest {
        GameObject* object = nullptr;
        Component* component = nullptr;
        std::weak_ptr<const void> token;
    };

    GameObject* CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    detail::SceneData& TargetScene();
    const SceneEntry* FindEntry(std::string_view name) const;
    const SceneEntry& EntryAt(int buildIndex) const;
    std::shared_ptr<detail::SceneData> NewScene(const SceneEntry& entry);
    Scene LoadNow(const SceneEntry& entry, LoadSceneMode mode, std::shared_ptr<detail::SceneData> data);
    void UnloadNow(const std::shared_ptr<detail::SceneData>& scene);
    void UnloadAllForSingle(const detail::SceneData* keep);
    std::shared_ptr<AsyncOperation> Schedule(PendingOperation pending);
    std::shared_ptr<AsyncOperation> ScheduleFailure(std::string error);
    std::shared_ptr<AsyncOperation> ScheduleUnload(const std::shared_ptr<detail::SceneData>& scene);
    std::shared_ptr<detail::SceneData> FindLoaded(const std::function<bool(const detail::SceneData&)>& match) const;
    void MoveRoot(GameObject& root, detail::SceneData& to);
    void RunSceneChanges();
    void RunDestroyPhase();
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void Bury(std::unique_ptr<GameObject> object) { m_graveyard.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> component) { m_componentGraveyard.push_back(std::move(component)); }

    Engine& m_engine;
    Routines& m_routines;
    std::vector<std::unique_ptr<SceneEntry>> m_buildScenes;
    std::vector<std::unique_ptr<SceneEntry>> m_namedScenes;
    std::vector<std::shared_ptr<detail::SceneData>> m_scenes;  // load order
    std::shared_ptr<detail::SceneData> m_surviveUnload;
    std::shared_ptr<detail::SceneData> m_active;
    std::vector<detail::SceneData*> m_buildTargets;  // scenes whose builders are running
    std::vector<detail::LifecycleHold*> m_holds;
    std::vector<PendingOperation> m_pending;
    std::vector<DestroyRequest> m_destroyQueue;
    // Objects and components destroyed while one of their own callbacks was running: their
    // memory is kept until the destruction phase so that the callback can return safely.
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::unique_ptr<detail::BehaviourRunner> m_runner;
    int m_nextHandle = 0;
    bool m_tearingDown = false;
    Subscription m_destroyHook;
    Subscription m_sceneChangesHook;
};

}  // namespace varno::engine
