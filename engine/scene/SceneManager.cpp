/*
 * Owns the scenes and, through their root lists, the objects in them. A load runs the scene's
 * builder under a LifecycleHold with the scene on top of m_buildTargets, marks it Loaded and only
 * then wakes its objects. Asynchronous requests and deferred destructions wait in two queues,
 * m_pending and m_destroyQueue, which two frame loop hooks empty. Callbacks may come back into the
 * manager at almost any step, so loops work on copies or moved-out entries, and state is updated
 * before callbacks that depend on it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/detail/BehaviourRunner.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/SceneData.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace varno::engine {

using detail::SceneData;

namespace {

// Destruction callbacks may create objects that then need destroying too; a scene or a
// queue that keeps refilling itself is cut off after this many rounds.
constexpr int kMaxDestroyRounds = 16;

// Copies the pointers, since destroying objects changes scene.roots while the caller is still
// working through the list.
std::vector<GameObject*> RootsOf(const SceneData& scene) {
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots.size());
    for (const auto& root : scene.roots) roots.push_back(root.get());
    return roots;
}

// Each round takes the roots present at its start. If a callback adds one new root to this scene
// every time, 16 rounds run and the root left over is dropped below without callbacks.
void DestroyAllObjects(SceneData& scene) {
    for (int round = 0; round < kMaxDestroyRounds && !scene.roots.empty(); ++round)
        detail::Lifecycle::DestroyNow(RootsOf(scene));
    if (!scene.roots.empty()) {
        Log::Error("Scene '{}' kept making objects while it was destroyed; the rest go without callbacks", scene.name);
        // Moved out first, so that scene.roots is already empty when `rest` frees the objects at
        // the end of this block.
        auto rest = std::move(scene.roots);
        scene.roots.clear();
    }
}

}  // namespace

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine),
      // Routines come first, so that they outlive the objects that own routines.
      m_routines(engine.Get<Routines>()),
      m_runner(std::make_unique<detail::BehaviourRunner>(engine.Loop())) {
    // Both hooks capture `this`. Their subscriptions are the last members of the class, so they
    // are destroyed before the queues that the hooks work on.
    m_destroyHook = engine.Loop().AddScopedHook(FramePhase::Destroy, "deferred destruction", [this] { RunDestroyPhase(); });
    m_sceneChangesHook =
        engine.Loop().AddScopedHook(FramePhase::SceneChanges, "scene changes", [this] { RunSceneChanges(); });
}

SceneManager::~SceneManager() {
    // As an engine does on quit: every object gets OnDisable and OnDestroy.
    m_tearingDown = true;
    // Queued work is dropped, as every object is destroyed below in any case.
    m_pending.clear();
    m_destroyQueue.clear();
    // A callback in one scene may create objects in a scene that was already emptied, so the pass
    // over all scenes repeats until it finds no roots, or the round limit is reached.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // Newest scene first, with the survive-unload set last. The list is rebuilt each round
        // because a callback that creates a root object can add a scene through TargetScene, and
        // the shared pointers keep each scene alive meanwhile.
        std::vector<std::shared_ptr<SceneData>> scenes(m_scenes.rbegin(), m_scenes.rend());
        if (m_surviveUnload) scenes.push_back(m_surviveUnload);
        bool any = false;
        for (auto& scene : scenes) {
            if (scene->roots.empty()) continue;
            any = true;
            DestroyAllObjects(*scene);
        }
        if (!any) break;
    }
    // Scene handles may outlive the manager; with this state their IsValid() reads false.
    for (auto& scene : m_scenes) scene->state = SceneData::State::Unloaded;
    if (m_surviveUnload) m_surviveUnload->state = SceneData::State::Unloaded;
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

// --- build settings ---

int SceneManager::RegisterBuildScene(std::string name, Builder builder) {
    if (!builder) throw std::invalid_argument(fmt::format("Scene '{}' needs a builder", name));
    if (FindEntry(name)) throw std::invalid_argument(fmt::format("A scene named '{}' is already registered", name));
    // The index is the position in the list: the first scene registered gets 0, the third gets 2.
    int index = static_cast<int>(m_buildScenes.size());
    // Entries live behind unique_ptr so that their addresses hold when the list grows: pending
    // loads keep a pointer to one, and LoadNow uses a reference while a builder runs.
    m_buildScenes.push_back(std::make_unique<SceneEntry>(SceneEntry{std::move(name), index, std::move(builder)}));
    return index;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    if (!builder) throw std::invalid_argument(fmt::format("Scene '{}' needs a builder", name));
    if (FindEntry(name)) throw std::invalid_argument(fmt::format("A scene named '{}' is already registered", name));
    // An index of -1 fails every build index range check, so a scene registered here is reached by
    // name only.
    m_namedScenes.push_back(std::make_unique<SceneEntry>(SceneEntry{std::move(name), -1, std::move(builder)}));
}

// Searches both lists, which is how registration keeps a name unique across them. Returns null for
// an unknown name, and each caller decides what that means.
const SceneManager::SceneEntry* SceneManager::FindEntry(std::string_view name) const {
    for (const auto* list : {&m_buildScenes, &m_namedScenes})
        for (const auto& entry : *list)
            if (entry->name == name) return entry.get();
    return nullptr;
}

const SceneManager::SceneEntry& SceneManager::EntryAt(int buildIndex) const {
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        throw std::invalid_argument(fmt::format("No scene with build index {} in the build settings ({} scenes)",
                                                buildIndex, sceneCountInBuildSettings()));
    return *m_buildScenes[static_cast<std::size_t>(buildIndex)];
}

// --- loading ---

Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadNow(EntryAt(buildIndex), mode, nullptr); }

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const SceneEntry* entry = FindEntry(name);
    if (!entry)
        throw std::invalid_argument(fmt::format("No scene named '{}' in the build settings or registered", name));
    return LoadNow(*entry, mode, nullptr);
}

// Handles count up from 1, which leaves 0 for an invalid handle. The caller has to add the scene
// to m_scenes.
std::shared_ptr<SceneData> SceneManager::NewScene(const SceneEntry& entry) {
    auto data = std::make_shared<SceneData>();
    data->handle = ++m_nextHandle;
    data->name = entry.name;
    data->buildIndex = entry.buildIndex;
    data->state = SceneData::State::Loading;
    return data;
}

// Carries out both kinds of load. A synchronous load passes null data and gets a new scene here;
// an asynchronous one passes the scene that has been in m_scenes since the request.
Scene SceneManager::LoadNow(const SceneEntry& entry, LoadSceneMode mode, std::shared_ptr<SceneData> data) {
    // The old scenes go before the builder runs, so their objects are already destroyed when the
    // new ones are made.
    if (mode == LoadSceneMode::Single) UnloadAllForSingle(data.get());
    if (!data) {
        data = NewScene(entry);
        m_scenes.push_back(data);
    }
    Scene scene(data);
    std::vector<GameObject*> created;
    {
        // The whole scene exists before any of it wakes.
        detail::LifecycleHold hold(*this);
        // A stack, because a builder may itself load another scene. TargetScene reads the top, so
        // root objects made by the builder land in this scene and not in the active one.
        m_buildTargets.push_back(data.get());
        SafeInvoke(fmt::format("the builder of scene '{}'", entry.name), [&] { entry.builder(scene); });
        m_buildTargets.pop_back();
        // Taken inside the block but used after it: the objects must wake once the hold is over
        // and the scene counts as loaded.
        created = hold.Release();
    }
    data->state = SceneData::State::Loaded;
    // Set before the objects wake, so that after a Single load the root objects created in Awake
    // or OnEnable go to the new scene. An Additive load changes the active scene only when there
    // is none.
    if (mode == LoadSceneMode::Single || !m_active) m_active = data;
    detail::Lifecycle::ActivateCreated(created);
    sceneLoaded.Invoke(scene, mode);
    return scene;
}

void SceneManager::UnloadAllForSingle(const SceneData* keep) {
    // A copy, since UnloadNow erases from m_scenes. Scenes still in the Loading state are skipped,
    // so other pending loads survive a Single load.
    auto scenes = m_scenes;
    for (auto& scene : scenes)
        if (scene.get() != keep && scene->state == SceneData::State::Loaded) UnloadNow(scene);
}

void SceneManager::UnloadNow(const std::shared_ptr<SceneData>& scene) {
    // An unload request can find its scene already gone, for example after a Single load earlier
    // in the same pass; it then does nothing and raises no second event.
    if (scene->state == SceneData::State::Unloaded) return;
    // The objects go while the state is still Loaded, so their OnDisable and OnDestroy see a
    // loaded scene.
    DestroyAllObjects(*scene);
    scene->state = SceneData::State::Unloaded;
    // `scene` is used again below, so callers must pass their own shared pointer and not a
    // reference to an element of m_scenes.
    std::erase(m_scenes, scene);
    if (m_active == scene) {
        m_active = nullptr;
        // The earliest loaded scene left takes over: with A, B and C loaded and B active,
        // unloading B makes A active. If none is left, m_active stays null until a load or
        // TargetScene sets it.
        for (auto& other : m_scenes)
            if (other->state == SceneData::State::Loaded) {
                m_active = other;
                break;
            }
    }
    sceneUnloaded.Invoke(Scene(scene));
}

std::shared_ptr<AsyncOperation> SceneManager::Schedule(PendingOperation pending) {
    pending.operation = std::make_shared<AsyncOperation>();
    // A request made in frame 10 is due in frame 11, so the caller has the operation in hand
    // before it can finish.
    pending.readyFrame = m_engine.Time().frameCount + 1;
    auto operation = pending.operation;
    m_pending.push_back(std::move(pending));
    return operation;
}

// A failed request takes the same queue as a real one: the error is logged now, but the operation
// reports it only when its turn comes, in order with the others.
std::shared_ptr<AsyncOperation> SceneManager::ScheduleFailure(std::string error) {
    Log::Error(error);
    PendingOperation pending;
    pending.kind = PendingOperation::Kind::Fail;
    pending.error = std::move(error);
    return Schedule(std::move(pending));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        return ScheduleFailure(fmt::format("Cannot load scene: no scene with build index {} in the build settings ({} scenes)",
                                           buildIndex, sceneCountInBuildSettings()));
    const SceneEntry& entry = *m_buildScenes[static_cast<std::size_t>(buildIndex)];
    PendingOperation pending;
    pending.kind = PendingOperation::Kind::Load;
    pending.entry = &entry;
    pending.mode = mode;
    pending.scene = NewScene(entry);
    m_scenes.push_back(pending.scene);  // valid but not loaded until the operation finishes
    return Schedule(std::move(pending));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const SceneEntry* entry = FindEntry(name);
    if (!entry)
        return ScheduleFailure(
            fmt::format("Cannot load scene: no scene named '{}' in the build settings or registered", name));
    PendingOperation pending;
    pending.kind = PendingOperation::Kind::Load;
    pending.entry = entry;
    pending.mode = mode;
    pending.scene = NewScene(*entry);
    m_scenes.push_back(pending.scene);
    return Schedule(std::move(pending));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene, UnloadSceneOptions) {
    const std::shared_ptr<SceneData>& data = scene.m_data;
    if (!data || data->state == SceneData::State::Unloaded)
        return ScheduleFailure(fmt::format("Cannot unload scene '{}': it is not loaded", scene.name()));
    if (data->survivesUnloads)
        return ScheduleFailure(fmt::format("Cannot unload the {} scene", kSurviveUnloadSceneName));
    // A repeated request joins the pending one, so the scene is unloaded once and both callers
    // watch the same operation.
    if (data->unloadOperation) return data->unloadOperation;
    // Scenes that are still loading count as remaining, those already due to unload do not. With A
    // and B loaded and A's unload pending, a request for B finds no other scene and fails.
    bool othersRemain = std::any_of(m_scenes.begin(), m_scenes.end(), [&](const auto& other) {
        return other != data && other->state != SceneData::State::Unloaded && !other->unloadOperation;
    });
    if (!othersRemain)
        return ScheduleFailure(fmt::format("Cannot unload scene '{}': it is the last loaded scene", data->name));
    return ScheduleUnload(data);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex, UnloadSceneOptions options) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        return ScheduleFailure(fmt::format("Cannot unload scene: no scene with build index {} in the build settings",
                                           buildIndex));
    // If the same scene was loaded several times, this picks the earliest one in load order. It
    // may still be loading; its load is then ahead of this unload in the queue.
    auto data = FindLoaded([&](const SceneData& s) { return s.buildIndex == buildIndex; });
    if (!data)
        return ScheduleFailure(fmt::format("Cannot unload scene with build index {}: it is not loaded", buildIndex));
    return UnloadSceneAsync(Scene(data), options);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name, UnloadSceneOptions options) {
    auto data = FindLoaded([&](const SceneData& s) { return s.name == name; });
    if (!data) return ScheduleFailure(fmt::format("Cannot unload scene '{}': it is not loaded", name));
    return UnloadSceneAsync(Scene(data), options);
}

std::shared_ptr<AsyncOperation> SceneManager::ScheduleUnload(const std::shared_ptr<SceneData>& scene) {
    PendingOperation pending;
    pending.kind = PendingOperation::Kind::Unload;
    pending.scene = scene;
    auto operation = Schedule(std::move(pending));
    // The link on the scene is what lets UnloadSceneAsync recognise a repeated request and leave
    // this scene out of the remaining ones.
    scene->unloadOperation = operation;
    return operation;
}

// Loading scenes match too, in spite of the name. The first match in load order wins, and no match
// gives null, which a Scene handle reads as invalid.
std::shared_ptr<SceneData> SceneManager::FindLoaded(const std::function<bool(const SceneData&)>& match) const {
    for (const auto& scene : m_scenes)
        if (scene->state != SceneData::State::Unloaded && match(*scene)) return scene;
    return nullptr;
}

// Requests are appended with a readyFrame that does not decrease, so the loop can stop at the
// first one not yet due. In frame 11, entries due in 11, 11 and 12 give done = 2, and the third
// stays queued.
void SceneManager::RunSceneChanges() {
    const std::int64_t frame = m_engine.Time().frameCount;
    std::size_t done = 0;
    // Requests made while these run are due next frame, so the loop ends.
    while (done < m_pending.size() && m_pending[done].readyFrame <= frame) {
        // Moved out, because a callback may add a request and make m_pending reallocate, which
        // would leave a reference into it dangling.
        PendingOperation pending = std::move(m_pending[done]);
        ++done;
        SafeInvoke("a scene operation", [&] {
            switch (pending.kind) {
                case PendingOperation::Kind::Load:
                    if (pending.scene->state == SceneData::State::Loading) {
                        LoadNow(*pending.entry, pending.mode, pending.scene);
                        // Reached after the objects have woken and sceneLoaded was raised, so
                        // whoever waits on the operation finds the scene ready.
                        pending.operation->Complete();
                    } else {
                        pending.operation->Fail(fmt::format("Scene '{}' was unloaded before it finished loading",
                                                            pending.scene->name));
                    }
                    break;
                case PendingOperation::Kind::Unload:
                    UnloadNow(pending.scene);
                    pending.scene->unloadOperation.reset();
                    pending.operation->Complete();
                    break;
                case PendingOperation::Kind::Fail:
                    pending.operation->Fail(pending.error);
                    break;
            }
        });
        // Settles an operation that got through the switch without a result, so that nobody waits
        // on it forever.
        if (!pending.operation->IsDone()) pending.operation->Fail("The scene operation failed");
    }
    // Removes only the entries handled above; requests added meanwhile stand behind them and stay.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
}

// --- queries ---

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount())
        throw std::out_of_range(fmt::format("No scene at {} ({} scenes loaded)", index, sceneCount()));
    return Scene(m_scenes[static_cast<std::size_t>(index)]);
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        throw std::out_of_range(fmt::format("No scene with build index {} in the build settings ({} scenes)",
                                            buildIndex, sceneCountInBuildSettings()));
    return Scene(FindLoaded([&](const SceneData& s) { return s.buildIndex == buildIndex; }));
}

// An unknown name gives an invalid handle, whereas GetSceneByBuildIndex throws for an index
// outside the build settings.
Scene SceneManager::GetSceneByName(std::string_view name) const {
    return Scene(FindLoaded([&](const SceneData& s) { return s.name == name; }));
}

Scene SceneManager::GetActiveScene() const { return Scene(m_active); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    const auto& data = scene.m_data;
    // The survive-unload set is refused although its state is Loaded; as the active scene it would
    // receive every new root object.
    if (!data || data->state != SceneData::State::Loaded || data->survivesUnloads) return false;
    m_active = data;
    return true;
}

// Made on first use and kept out of m_scenes, so scene counts and lookups by name leave it out and
// a Single load does not unload it.
Scene SceneManager::GetSurviveUnloadScene() {
    if (!m_surviveUnload) {
        m_surviveUnload = std::make_shared<SceneData>();
        m_surviveUnload->handle = ++m_nextHandle;
        m_surviveUnload->name = std::string(kSurviveUnloadSceneName);
        m_surviveUnload->state = SceneData::State::Loaded;
        m_surviveUnload->survivesUnloads = true;
    }
    return Scene(m_surviveUnload);
}

void SceneManager::MoveGameObjectToScene(GameObject& object, const Scene& scene) {
    if (object.transform().parent()) {
        Log::Error("Only root objects move between scenes; '{}' has a parent", object.name());
        return;
    }
    // The survive-unload set passes this check, so an object can be moved into it this way as
    // well.
    if (!scene.m_data || scene.m_data->state != SceneData::State::Loaded) {
        Log::Error("Cannot move '{}' to scene '{}': it is not loaded", object.name(), scene.name());
        return;
    }
    MoveRoot(object, *scene.m_data);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad keeps whole hierarchies: '{}' is not a root object, so its root '{}' is kept",
                     object.name(), root.name());
    // Called for its side effect: it makes sure that m_surviveUnload exists before it is
    // dereferenced.
    GetSurviveUnloadScene();
    MoveRoot(root, *m_surviveUnload);
}

void SceneManager::MoveRoot(GameObject& root, SceneData& to) {
    // Moving to the scene it is already in changes nothing, so the root keeps its place and a
    // repeated DontDestroyOnLoad has no effect.
    if (root.m_scene == &to) return;
    // Detach hands over the owning pointer and AttachRoot takes it at once, so the object is never
    // without an owner. The object must be a root.
    detail::Hierarchy::AttachRoot(to, detail::Hierarchy::Detach(root));
}

// The scene list is a snapshot, but each scene's roots are walked in place, so `visit` must not
// add, remove or move root objects. A false from it ends the whole walk, later scenes included.
void SceneManager::ForEachObject(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    std::vector<SceneData*> scenes;
    for (const auto& scene : m_scenes) scenes.push_back(scene.get());
    if (m_surviveUnload) scenes.push_back(m_surviveUnload.get());
    for (SceneData* scene : scenes)
        for (const auto& root : scene->roots)
            if (!root->VisitHierarchyImpl(includeInactive, visit)) return;
}

// --- objects ---

GameObject* SceneManager::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    if (parent && &parent->gameObject().manager() != this)
        throw std::invalid_argument(fmt::format("Cannot create '{}' under '{}': it belongs to another engine", name,
                                                parent->name()));
    if (!transform) transform = std::make_unique<Transform>();
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    // Object and transform are linked both ways while `transform` still holds the pointer; the
    // move below empties it.
    transform->m_gameObject = &object;
    object.m_transform = transform.get();
    object.ForgetLookups();
    object.m_components.push_back(std::move(transform));
    // Only the innermost hold records the object, so with nested loads or instantiations each one
    // wakes what was made under it.
    if (!m_holds.empty()) m_holds.back()->Note(object);
    if (parent) {
        detail::Hierarchy::AttachChild(*parent, std::move(owned));
        // A child starts with its parent's state: under an inactive parent it is inactive in the
        // hierarchy from the start. A new root, below, starts active.
        object.m_activeInHierarchy = parent->gameObject().m_activeInHierarchy;
    } else {
        detail::Hierarchy::AttachRoot(TargetScene(), std::move(owned));
        object.m_activeInHierarchy = true;
    }
    return &object;
}

// Picks the scene for a new root object: the one whose builder is running, else the active one. If
// there is neither, an "Untitled" scene is made and becomes active, so an object can be created
// before any load.
SceneData& SceneManager::TargetScene() {
    if (!m_buildTargets.empty()) return *m_buildTargets.back();
    if (!m_active) {
        auto untitled = std::make_shared<SceneData>();
        untitled->handle = ++m_nextHandle;
        untitled->name = "Untitled";
        untitled->state = SceneData::State::Loaded;
        m_scenes.push_back(untitled);
        m_active = untitled;
    }
    return *m_active;
}

// The lifetime token is stored beside the raw pointer, because the object may be destroyed by
// other means before the queue is worked through.
void SceneManager::QueueDestroy(GameObject& object) {
    m_destroyQueue.push_back({&object, nullptr, object.LifetimeToken()});
}

void SceneManager::QueueDestroy(Component& component) {
    m_destroyQueue.push_back({nullptr, &component, component.LifetimeToken()});
}

void SceneManager::RunDestroyPhase() {
    for (int round = 0; round < kMaxDestroyRounds && !m_destroyQueue.empty(); ++round) {
        // Taken out whole, so requests made by the callbacks form a new queue for the next round
        // of this same phase. What is left after 16 rounds waits for the next frame.
        auto queue = std::move(m_destroyQueue);
        // A moved-from vector has no guaranteed content; the clear makes it definitely empty.
        m_destroyQueue.clear();
        // The objects of one round go together (OnDisable of all, then OnDestroy of all), then
        // the single components that did not go with their objects.
        std::vector<GameObject*> objects;
        // An expired token means that the object is already gone and its pointer must not be
        // followed.
        for (auto& request : queue)
            if (request.object && !request.token.expired()) objects.push_back(request.object);
        if (!objects.empty()) detail::Lifecycle::DestroyNow(objects);
        // The token is tested just before each call, since the objects destroyed above, or an
        // earlier component's callbacks, may have taken this component with them.
        for (auto& request : queue)
            if (request.component && !request.token.expired()) detail::Lifecycle::DestroyNow(*request.component);
    }
    // No callback of theirs can be running between phases.
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

}  // namespace varno::engine
