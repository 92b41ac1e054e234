/*
 * Turns catalogue keys into reference-counted load operations and tracks the objects instantiated
 * from them. Requests queue work through Schedule, and OnFrame, hooked into the Dispatch phase,
 * runs it on a later frame, where EnsureLoaded does the actual reading. m_loads holds one
 * operation per GUID and type, while m_assets holds one record per GUID shared by those
 * operations. When an operation is released, the callback from BeginLoad removes its entry and
 * drops the record once its last user is gone. Instances hold their template's load through a
 * chained operation that ReleaseInstance or the sweep in OnFrame gives back.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/ContentFailure.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/json/JsonTypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <system_error>

namespace varno::engine {

namespace detail {
// Gives the type names used in operation names and type mismatch messages. The comparison is
// exact, so a class derived from ConfigAsset matches none of the cases and is named by
// DescribeType.
std::string DescribeAssetType(std::type_index type) {
    if (type == typeid(ObjectTemplate)) return "ObjectTemplate";
    if (type == typeid(TextAsset)) return "TextAsset";
    if (type == typeid(AudioClip)) return "AudioClip";
    if (type == typeid(Sprite)) return "Sprite";
    if (type == typeid(SpriteAtlas)) return "SpriteAtlas";
    if (type == typeid(ConfigAsset)) return "ConfigAsset";
    if (type == typeid(ShaderSource)) return "Shader";
    return DescribeType(type);
}
}  // namespace detail

AssetStore::AssetStore(Engine& engine) : m_engine(engine), m_templates(engine.Get<TemplateRegistry>()) {
    // Made before the store, so they outlive it: instances and prototypes live in scenes.
    engine.Get<SceneManager>();
    std::filesystem::path catalog = ContentPath("catalog.json");
    std::error_code error;
    // With an error code the check does not throw: a missing or unreadable path simply counts as
    // no catalogue.
    if (std::filesystem::is_regular_file(catalog, error)) {
        LoadCatalog(catalog);
    } else {
        m_contentRoot = ContentDirectory();
        Log::Warning("No asset catalogue at {}: the store starts empty", catalog.string());
    }
    // After the main-thread dispatcher's work, before the frame's components run, so what
    // finished loading is there for this frame's Update.
    m_hook = engine.Loop().AddScopedHook(FramePhase::Dispatch, "AssetStore", [this] { OnFrame(); }, 100);
}

// Order matters: the hook goes first so no further OnFrame can run, then the alive token, and only
// then the pending operations and the prototypes.
AssetStore::~AssetStore() {
    m_hook.Dispose();
    // Handles can outlive the store, and their release callbacks hold a raw `this`. Those
    // callbacks test a weak copy of this token first, so from here on they return without touching
    // m_loads, m_assets or m_instances.
    m_alive.reset();
    // What is still loading will never finish now.
    std::vector<Pending> pending = std::move(m_pending);
    // A moved-from vector is only promised to be in a valid state, so this makes sure it is empty.
    m_pending.clear();
    for (Pending& p : pending)
        if (p.operation) p.operation->Abandon();
    pending.clear();
    // Prototypes are created under this holder. The reference is null if Prototype was never asked
    // for one.
    if (GameObject* holder = m_prototypeHolder.Get()) DestroyImmediate(holder);
}

AssetStore& AssetStore::Current() { return Engine::Current().Get<AssetStore>(); }

// Records already in m_assets keep their own copy of the entry, but a load still waiting to run
// reads its file relative to the new root.
void AssetStore::SetCatalog(Catalog catalog, std::filesystem::path contentRoot) {
    m_catalog = std::move(catalog);
    m_contentRoot = std::move(contentRoot);
}

std::vector<CatalogIssue> AssetStore::LoadCatalog(const std::filesystem::path& file) {
    std::vector<CatalogIssue> issues;
    Catalog catalog = Catalog::FromFile(file, &issues);
    for (const auto& issue : issues) Log::Error("{} ({})", issue.ToString(), file.string());
    // A broken entry is dropped and only matters if it is asked for (then its load fails);
    // a catalogue with nothing readable in it leaves the game nothing to run.
    if (!issues.empty() && catalog.Entries().empty())
        m_engine.Get<ContentFailure>().Report(fmt::format("{} ({})", issues.front().ToString(), file.string()));
    // Parts of the content keep their entries in catalog.d/*.json beside the main file,
    // merged in file-name order; an entry that clashes with an earlier one is reported.
    std::vector<std::filesystem::path> parts;
    std::error_code error;
    // Passing an error code makes a missing catalog.d yield an end iterator, so the loop is
    // skipped and the main file stands alone.
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path() / "catalog.d", error))
        if (item.is_regular_file() && item.path().extension() == ".json") parts.push_back(item.path());
    // Directory iteration order is unspecified, and the earlier entry wins a clash, so sorting
    // keeps the outcome the same on every machine. The order is by characters, not by number:
    // "10-a.json" is merged before "9-b.json".
    std::sort(parts.begin(), parts.end());
    for (const auto& part : parts) {
        std::vector<CatalogIssue> partIssues;
        Catalog extra = Catalog::FromFile(part, &partIssues);
        for (const CatalogEntry& entry : extra.Entries()) {
            CatalogIssue issue;
            // A refused entry costs only itself; the rest of the part is still merged.
            if (!catalog.Add(entry, &issue)) partIssues.push_back(issue);
        }
        for (const auto& issue : partIssues) Log::Error("{} ({})", issue.ToString(), part.string());
        issues.insert(issues.end(), partIssues.begin(), partIssues.end());
    }
    // Files named in the parts are also resolved against the main file's folder, not against
    // catalog.d.
    SetCatalog(std::move(catalog), file.parent_path());
    return issues;
}

// ---- loads ---------------------------------------------------------------------------------

std::shared_ptr<detail::OperationState> AssetStore::FindLoad(const LoadKey& key) const {
    auto it = m_loads.find(key);
    if (it == m_loads.end()) return nullptr;
    // An operation already marked released counts as absent, so LoadEntry starts a new one instead
    // of adding a reference to it. BeginLoad then overwrites its slot in m_loads.
    return it->second && !it->second->released ? it->second : nullptr;
}

std::function<void()> AssetStore::BeginLoad(const LoadKey& key, const CatalogEntry& entry,
                                            const std::shared_ptr<detail::OperationState>& operation) {
    m_loads[key] = operation;
    // The entry is copied when the first load of a GUID begins, so the record does not depend on
    // the catalogue, which SetCatalog may replace meanwhile.
    auto [it, added] = m_assets.try_emplace(entry.guid);
    if (added) it->second.entry = entry;
    // Counts operations, not handles. Loading an asset twice as TextAsset shares one operation and
    // leaves users at 1; loading it as a second type as well makes it 2.
    ++it->second.users;
    // Used only to compare identity. The callback is stored in this same operation, so capturing
    // the shared pointer would make the operation own itself.
    const detail::OperationState* raw = operation.get();
    return [this, alive = AliveToken(), key, raw] {
        if (alive.expired()) return;
        auto load = m_loads.find(key);
        // The slot may belong to a newer load by now, for instance when this one failed, was
        // forgotten and the key was requested again. Only the operation's own entry may be erased.
        if (load != m_loads.end() && load->second.get() == raw) m_loads.erase(load);
        EndAssetUse(key.guid);
    };
}

// The loaded data is kept per GUID, so a second operation of another type reuses it without
// reading again. The returned pointer is valid only until EndAssetUse erases the record.
const LoadedAsset* AssetStore::EnsureLoaded(const std::string& guid, std::string& error) {
    auto it = m_assets.find(guid);
    if (it == m_assets.end()) {
        error = fmt::format("Asset '{}' is not being loaded", guid);
        return nullptr;
    }
    AssetRecord& record = it->second;
    if (!record.asset) {
        try {
            // If this throws, record.asset stays empty, so a later operation on the same record
            // tries again.
            record.asset = LoadAsset(record.entry, m_contentRoot, m_templates);
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }
    return &*record.asset;
}

// Frees the slot so that the next request makes a new operation. The failed one still counts in
// the record's users until it is released, so after a type mismatch the loaded data remains until
// then.
void AssetStore::ForgetFailedLoad(const LoadKey& key, const detail::OperationState* operation) {
    auto it = m_loads.find(key);
    if (it != m_loads.end() && it->second.get() == operation) m_loads.erase(it);
}

void AssetStore::EndAssetUse(const std::string& guid) {
    auto it = m_assets.find(guid);
    if (it == m_assets.end()) return;
    if (--it->second.users > 0) return;
    // Must come before the erase, because the record holds the store's only reference to the
    // prototype.
    if (GameObject* prototype = it->second.prototype.Get()) Destroy(prototype);
    m_assets.erase(it);
}

AsyncOperationHandle<ResourceLocationList> AssetStore::LoadResourceLocationsAsync(std::string_view key,
                                                                                  std::optional<AssetKind> type) {
    auto locations = std::make_shared<ResourceLocationList>();
    // A label takes precedence: the key is tried as a single asset only when no entry carries it
    // as a label.
    std::vector<const CatalogEntry*> entries = m_catalog.WithLabel(key);
    if (entries.empty())
        if (const CatalogEntry* entry = m_catalog.Find(key)) entries.push_back(entry);
    // The entries are copied into the list now, so the pointers into m_catalog are not used after
    // this call and a later SetCatalog does not change the answer.
    for (const CatalogEntry* entry : entries)
        if (!type || entry->kind == *type)
            locations->push_back(ResourceLocation{entry->guid, entry->address, entry->kind, entry->labels});
    auto operation =
        std::make_shared<detail::TypedOperationState<ResourceLocationList>>(fmt::format("Locations of '{}'", key));
    // The queue entry keeps the operation alive until its turn, so the closure needs no ownership
    // of its own.
    std::weak_ptr<detail::TypedOperationState<ResourceLocationList>> weak = operation;
    Schedule(operation, [weak, locations] {
        if (auto op = weak.lock()) op->Succeed(locations);
    });
    return AsyncOperationHandle<ResourceLocationList>(operation);
}

// ---- instances -----------------------------------------------------------------------------

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(std::string_view key,
                                                              const InstantiationParameters& parameters) {
    // The raw pointer in the parameters could dangle by the time the template is loaded; this
    // reference becomes empty instead. hadParent tells a destroyed parent from one that was never
    // given.
    Ref<Transform> parent(parameters.parent);
    bool hadParent = parameters.parent != nullptr;
    // This reference passes to the chained operation, which releases it along with itself, so it
    // is not released here.
    auto load = LoadAssetAsync<ObjectTemplate>(key);
    auto operation = CreateChainOperation<GameObject, ObjectTemplate>(
        load,
        [this, parameters, parent, hadParent](const AsyncOperationHandle<ObjectTemplate>& done) -> Ref<GameObject> {
            // Exceptions thrown in this function are caught by the chain, which fails the
            // operation with the message and reports it.
            if (hadParent && !parent) throw AssetLoadError("its parent was destroyed while the template loaded");
            return Ref<GameObject>(MakeInstance(*done.Result(), parameters, parent));
        },
        fmt::format("Instantiate '{}'", key));
    // Subscribed before the caller can: the instance is known by the time its handlers run.
    operation.Completed().Subscribe([this, alive = AliveToken()](AsyncOperationHandle<GameObject> done) {
        if (alive.expired() || done.Status() != AsyncOperationStatus::Succeeded) return;
        // Storing the state keeps the operation, and through it the template's load, until
        // ReleaseInstance or the sweep in OnFrame.
        m_instances.push_back(Instance{Ref<GameObject>(done.Result()), done.State()});
    });
    return operation;
}

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(std::string_view key, Transform* parent,
                                                              bool instantiateInWorldSpace) {
    InstantiationParameters parameters;
    parameters.parent = parent;
    parameters.instantiateInWorldSpace = instantiateInWorldSpace;
    return InstantiateAsync(key, parameters);
}

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(std::string_view key, const Vector3& position,
                                                              const Quaternion& rotation, Transform* parent) {
    InstantiationParameters parameters;
    parameters.parent = parent;
    parameters.position = position;
    parameters.rotation = rotation;
    return InstantiateAsync(key, parameters);
}

// Placement and injection happen in a callback that runs before components wake, so Awake already
// sees the final pose and the injected dependencies.
GameObject* AssetStore::MakeInstance(const ObjectTemplate& objectTemplate, const InstantiationParameters& parameters,
                                     const Ref<Transform>& parent) {
    Transform* parentTransform = parent.Get();
    bool placed = false;
    BeforeAwake beforeAwake = [&](Component& component) {
        // The callback runs once per component, but the pose may be set only once. A second pass
        // would read a local position already converted for the parent and apply that as a world
        // position.
        if (!placed) {
            // The root comes first; walk up in case a builder hands over a deeper object.
            placed = true;
            Transform* root = &component.transform();
            while (root->parent() && root->parent() != parentTransform) root = root->parent();
            // Reads the template's pose as local and writes it back as world. With the template at
            // x = 1 under an unrotated, unscaled parent at x = 10, the root ends at world x = 1
            // instead of 11.
            if (parameters.instantiateInWorldSpace && parentTransform)
                root->SetPositionAndRotation(root->localPosition(), root->localRotation());
            // Runs after the step above, so an explicit position or rotation wins; whichever is
            // not given keeps its current world value.
            if (parameters.position || parameters.rotation)
                root->SetPositionAndRotation(parameters.position.value_or(root->position()),
                                             parameters.rotation.value_or(root->rotation()));
        }
        if (parameters.container) component.Inject(*parameters.container);
    };
    GameObject* instance = Instantiate(objectTemplate, parentTransform, beforeAwake);
    if (!instance) throw AssetLoadError(fmt::format("the template '{}' made no object", objectTemplate.name));
    return instance;
}

bool AssetStore::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = std::find_if(m_instances.begin(), m_instances.end(),
                           [instance](const Instance& i) { return i.object.Get() == instance; });
    if (it == m_instances.end()) return false;
    // The operation is taken out and the entry erased before anything is destroyed or released, so
    // the sweep in OnFrame cannot release it a second time.
    auto operation = std::move(it->operation);
    m_instances.erase(it);
    Destroy(instance);
    // The caller may already have released the handle itself, in which case no reference is left
    // to give back.
    if (operation && !operation->released) operation->Release();
    return true;
}

bool AssetStore::ReleaseInstance(const AsyncOperationHandle<GameObject>& handle) {
    return ReleaseInstance(handle.Result());
}

// ---- templates as assets -------------------------------------------------------------------

GameObject* AssetStore::Prototype(const AsyncOperationHandle<ObjectTemplate>& handle) {
    auto objectTemplate = handle.Result();
    if (!objectTemplate || !handle.IsValid()) return nullptr;
    // For a load, location is the GUID set by LoadEntry, which is the key of m_assets; a chained
    // operation copies it from its dependency.
    auto it = m_assets.find(handle.State()->location);
    if (it == m_assets.end()) return nullptr;
    AssetRecord& record = it->second;
    // The reference is empty if the prototype was destroyed elsewhere, and a new one is then made
    // below.
    if (GameObject* existing = record.prototype.Get()) return existing;
    if (!m_prototypeHolder) {
        // Inactive, so nothing made under it wakes; kept across scene changes like the assets.
        GameObject* holder = GameObject::Create("[Asset prototypes]");
        holder->SetActive(false);
        DontDestroyOnLoad(holder);
        m_prototypeHolder = Ref<GameObject>(holder);
    }
    record.prototype = Ref<GameObject>(Instantiate(*objectTemplate, &m_prototypeHolder->transform()));
    return record.prototype.Get();
}

// ---- inspection ----------------------------------------------------------------------------

bool AssetStore::IsLoaded(std::string_view key) const {
    const CatalogEntry* entry = m_catalog.Find(key);
    if (!entry) return false;
    auto it = m_assets.find(entry->guid);
    // A record exists from the moment a load begins, so the data itself has to be checked, not
    // just the record.
    return it != m_assets.end() && it->second.asset.has_value();
}

int AssetStore::ReferenceCount(std::string_view key) const {
    const CatalogEntry* entry = m_catalog.Find(key);
    if (!entry) return 0;
    int count = 0;
    // Adds up the operations of every type: two references as TextAsset and one as ConfigAsset
    // give 3. Failed loads have left m_loads and do not count.
    for (const auto& [loadKey, operation] : m_loads)
        if (loadKey.guid == entry->guid && !operation->released) count += operation->referenceCount;
    return count;
}

std::size_t AssetStore::LoadedAssetCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_assets.begin(), m_assets.end(), [](const auto& a) { return a.second.asset.has_value(); }));
}

// ---- frames --------------------------------------------------------------------------------

std::int64_t AssetStore::FrameCount() const { return m_engine.Time().frameCount; }

// The current frame is stamped here, and OnFrame uses it to hold the work back until a later
// frame.
void AssetStore::Schedule(std::shared_ptr<detail::OperationState> operation, std::function<void()> run) {
    m_pending.push_back(Pending{std::move(operation), FrameCount(), std::move(run)});
}

void AssetStore::Report(const detail::OperationState& operation) {
    // Done whether or not a handler is set: the handler replaces only the log line, not the report
    // to ContentFailure.
    if (operation.loadsContent)
        m_engine.Get<ContentFailure>().Report(fmt::format("{} failed: {}", operation.debugName, operation.error));
    if (m_exceptionHandler) {
        // Copied: the handler may replace itself while it runs.
        ExceptionHandler handler = m_exceptionHandler;
        SafeInvoke("the asset exception handler", [&] { handler(operation.debugName, operation.error); });
        return;
    }
    Log::Error("{} failed: {}", operation.debugName, operation.error);
}

AssetStore::ExceptionHandler AssetStore::SetExceptionHandler(ExceptionHandler handler) {
    return std::exchange(m_exceptionHandler, std::move(handler));
}

// The outcome is settled now, from the current catalogue and disk, and only delivered later.
// Failures pass false for loadsContent, so Report does not hand them to ContentFailure.
AsyncOperationHandle<std::int64_t> AssetStore::GetDownloadSizeAsync(std::string_view key) {
    std::string name = fmt::format("Download size of '{}'", key);
    const CatalogEntry* entry = m_catalog.Find(key);
    if (!entry)
        return FailLater<std::int64_t>(std::move(name), fmt::format("No asset in the catalogue for key '{}'", key),
                                       false);
    // Entries without a file skip the disk check and also answer 0.
    if (!entry->file.empty()) {
        std::error_code error;
        // An error while checking makes exists return false, so it is treated as a missing file.
        if (!std::filesystem::exists(m_contentRoot / entry->file, error))
            return FailLater<std::int64_t>(std::move(name),
                                           fmt::format("The file '{}' of '{}' is missing", entry->file, entry->address),
                                           false);
    }
    auto operation = std::make_shared<detail::TypedOperationState<std::int64_t>>(std::move(name));
    std::weak_ptr<detail::TypedOperationState<std::int64_t>> weak = operation;
    Schedule(operation, [weak] {
        if (auto op = weak.lock()) op->Succeed(std::make_shared<std::int64_t>(0));
    });
    return AsyncOperationHandle<std::int64_t>(operation);
}

void AssetStore::OnFrame() {
    std::int64_t frame = FrameCount();
    std::vector<Pending> ready;
    // Puts work queued this frame at the front and older work behind it, keeping request order in
    // both groups. In frame 12, entries from frames 11, 12, 11 become 12, 11, 11; the two from 11
    // run and the one from 12 stays.
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                       [frame](const Pending& p) { return p.startedInFrame >= frame; });
    std::move(split, m_pending.end(), std::back_inserter(ready));
    m_pending.erase(split, m_pending.end());
    // What these start (chained loads, new requests from handlers) waits for the next frame.
    for (Pending& pending : ready) {
        // Work run earlier in this same pass may have released or finished this operation.
        if (pending.operation->released || pending.operation->done) continue;
        SafeInvoke(pending.operation->debugName, pending.run);
    }
    // Instances destroyed without ReleaseInstance (a scene unload) give their template back.
    for (std::size_t i = 0; i < m_instances.size();) {
        if (m_instances[i].object) {
            ++i;
            continue;
        }
        auto operation = std::move(m_instances[i].operation);
        // The index is not advanced after an erase, because the next instance has moved into this
        // position.
        m_instances.erase(m_instances.begin() + static_cast<std::ptrdiff_t>(i));
        if (operation && !operation->released) operation->Release();
    }
}

}  // namespace varno::engine
