#pragma once
// AssetStore: the engine facility that loads addressable assets from the catalogue
// (`Engine::Current().Get<AssetStore>()`, or AssetStore::Current()).
//
//   auto load = store.LoadAssetAsync<ObjectTemplate>("LoadingPanel");   // address or GUID
//   auto sheet = store.LoadAssetAsync<TextAsset>("5f0c3a9e4b1d4e0f9a7c2b6d8e1f3a50");
//   auto labelled = store.LoadResourceLocationsAsync("Preload");
//   auto panel = store.InstantiateAsync("LoadingPanel", canvas);       // an object of the template
//   ...
//   store.ReleaseInstance(panel.Result());
//   store.Release(load);
//
// Rules:
// - Every operation finishes on a later frame than the one that started it, in the
//   Dispatch phase; its Completed event is raised then.
// - One load per asset and type: while an asset loads, and while it stays loaded, loading it
//   again as the same type returns the same operation with one more reference. Release drops
//   one; at zero the operation is gone and, once no operation uses it, the asset is unloaded
//   (a later load makes it afresh). Releasing an invalid handle logs an error.
// - A key that is no GUID or address of the catalogue, a missing file or template, or an
//   asset of another type than asked for makes the operation fail (status Failed, the reason
//   in OperationException, an error logged); a failed load is not kept, so the next load of
//   that key tries again.
// - An object made by InstantiateAsync holds its template's load until ReleaseInstance, or
//   until the object is destroyed some other way (a scene unload), which the store notices.
//
// Loadable types: ObjectTemplate, TextAsset, AudioClip, Sprite, SpriteAtlas, ShaderSource
// and ConfigAsset or any class derived from it. Main thread only.
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace varno::engine {

class DiContainer;
class Engine;
class TemplateRegistry;
class Transform;

struct InstantiationParameters {
    Transform* parent = nullptr;
    // Keeps the template's pose as a world pose under the parent instead of a local one.
    bool instantiateInWorldSpace = false;
    // World pose of the new root, when given (applied before it wakes).
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    // Injects every component from this container before Awake (see InstantiateTemplate).
    DiContainer* container = nullptr;
};

namespace detail {
template <typename T>
std::shared_ptr<T> CastAsset(const LoadedAsset& asset) {
    if constexpr (std::is_base_of_v<ConfigAsset, T>) {
        return std::dynamic_pointer_cast<T>(asset.config);
    } else {
        if (asset.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(asset.object);
    }
}
std::string DescribeAssetType(std::type_index type);
}  // namespace detail

class AssetStore {
public:
    explicit AssetStore(Engine& engine);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The store of the current engine.
    static AssetStore& Current();

    // ---- Catalogue -------------------------------------------------------------------
    // The store starts with ContentPath("catalog.json") read (issues logged as errors).
    const Catalog& GetCatalog() const { return m_catalog; }
    // Replaces the catalogue; files are read relative to `contentRoot`. Loaded assets stay.
    void SetCatalog(Catalog catalog, std::filesystem::path contentRoot);
    // Reads a catalogue file (its folder is the content root) and logs every issue as an
    // error. Returns the issues.
    std::vector<CatalogIssue> LoadCatalog(const std::filesystem::path& file);
    const std::filesystem::path& ContentRoot() const { return m_contentRoot; }

    // ---- Loading -----------------------------------------------------------------------
    template <typename T>
    AsyncOperationHandle<T> LoadAssetAsync(std::string_view key);
    template <typename T>
    AsyncOperationHandle<T> LoadAssetAsync(const ResourceLocation& location) {
        return LoadAssetAsync<T>(location.PrimaryKey());
    }
    // The locations under a label, an address or a GUID, in catalogue order, optionally only
    // of one type. A key nothing answers to gives an empty list (not a failure).
    AsyncOperationHandle<ResourceLocationList> LoadResourceLocationsAsync(std::string_view key,
                                                                          std::optional<AssetKind> type = {});

    // ---- Instances ---------------------------------------------------------------------
    AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, const InstantiationParameters& parameters);
    AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Transform* parent = nullptr,
                                                      bool instantiateInWorldSpace = false);
    AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, const Vector3& position,
                                                      const Quaternion& rotation, Transform* parent = nullptr);
    // Destroys an object made by InstantiateAsync and releases its operation. False (and
    // nothing done) for any other object.
    bool ReleaseInstance(GameObject* instance);
    bool ReleaseInstance(const AsyncOperationHandle<GameObject>& handle);

    // ---- References ----------------------------------------------------------------------
    void Release(const AsyncOperationHandleBase& handle) { handle.Release(); }
    void Acquire(const AsyncOperationHandleBase& handle) { handle.Acquire(); }

    // ---- Building operations -----------------------------------------------------------
    // An operation that waits for `dependency`, then maps its result: `map` returns the
    // result (a null one, or an exception, fails the operation with that reason). It takes
    // over the dependency's reference and releases it with its own.
    template <typename TOut, typename TIn>
    AsyncOperationHandle<TOut> CreateChainOperation(
        AsyncOperationHandle<TIn> dependency,
        std::function<typename detail::OperationResult<TOut>::Storage(const AsyncOperationHandle<TIn>&)> map,
        std::string debugName = {});
    // An operation that is done already (failed when `error` is not empty).
    template <typename T>
    AsyncOperationHandle<T> CreateCompletedOperation(typename detail::OperationResult<T>::Storage result,
                                                     std::string error = {});

    // ---- Templates as assets -------------------------------------------------------------
    // An inactive copy of a loaded template, made on first request and kept while the
    // template stays loaded: its components can be read (a reference's component type, its
    // settings) without any of them waking. Nullptr when the handle has no loaded template.
    GameObject* Prototype(const AsyncOperationHandle<ObjectTemplate>& handle);

    // ---- Failure reports and download sizes -------------------------------------------------
    // Receives the failure of every operation (its name and reason) instead of the error line
    // the store logs by default. Returns the handler it replaces; an empty one restores the log.
    using ExceptionHandler = std::function<void(const std::string& operationName, const std::string& message)>;
    ExceptionHandler SetExceptionHandler(ExceptionHandler handler);
    // The bytes still to fetch before the asset under `key` can load, answered on a later frame.
    // Content ships with the program, so a catalogued asset whose file is present needs 0; an
    // unknown key or a missing file fails the operation (and is reported like a failed load).
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(std::string_view key);

    // ---- Inspection ------------------------------------------------------------------------
    bool IsLoaded(std::string_view key) const;
    // References held on the loads of an asset (by key), over every type it is loaded as.
    int ReferenceCount(std::string_view key) const;
    std::size_t LoadedAssetCount() const;
    std::size_t InstanceCount() const { return m_instances.size(); }

private:
    struct AssetRecord {
        CatalogEntry entry;
        std::optional<LoadedAsset> asset;
        int users = 0;  // live load operations of this asset
        Ref<GameObject> prototype;
    };
    struct LoadKey {
        std::string guid;
        std::type_index type;
        friend bool operator<(const LoadKey& a, const LoadKey& b) {
            return a.guid != b.guid ? a.guid < b.guid : a.type < b.type;
        }
    };
    struct Pending {
        std::shared_ptr<detail::OperationState> operation;
        std::int64_t startedInFrame = 0;
        std::function<void()> run;
    };
    struct Instance {
        Ref<GameObject> object;
        std::shared_ptr<detail::OperationState> operation;
    };

    template <typename T>
    AsyncOperationHandle<T> LoadEntry(const CatalogEntry& entry);
    template <typename T>
    AsyncOperationHandle<T> FailLater(std::string debugName, std::string error, bool loadsContent = true);

    std::shared_ptr<detail::OperationState> FindLoad(const LoadKey& key) const;
    // Registers a new load of an entry; the returned callback undoes it on release.
    std::function<void()> BeginLoad(const LoadKey& key, const CatalogEntry& entry,
                                    const std::shared_ptr<detail::OperationState>& operation);
    // The loaded asset of a GUID, made now if needed; nullptr with `error` set on failure.
    const LoadedAsset* EnsureLoaded(const std::string& guid, std::string& error);
    void ForgetFailedLoad(const LoadKey& key, const detail::OperationState* operation);
    void EndAssetUse(const std::string& guid);
    void Schedule(std::shared_ptr<detail::OperationState> operation, std::function<void()> run);
    void Report(const detail::OperationState& operation);
    GameObject* MakeInstance(const ObjectTemplate& objectTemplate, const InstantiationParameters& parameters,
                             const Ref<Transform>& parent);
    void OnFrame();
    std::int64_t FrameCount() const;
    std::weak_ptr<const void> AliveToken() const { return m_alive; }

    Engine& m_engine;
    TemplateRegistry& m_templates;
    Catalog m_catalog;
    std::filesystem::path m_contentRoot;
    std::map<std::string, AssetRecord, std::less<>> m_assets;
    // The store keeps every load until its last Release, whether or not a caller still holds
    // a handle: an asset nobody released stays loaded, as its callers asked.
    std::map<LoadKey, std::shared_ptr<detail::OperationState>> m_loads;
    std::vector<Pending> m_pending;
    std::vector<Instance> m_instances;
    Ref<GameObject> m_prototypeHolder;
    std::shared_ptr<const void> m_alive = std::make_shared<int>(0);
    ExceptionHandler m_exceptionHandler;
    Subscription m_hook;
};

// ---- templates -------------------------------------------------------------------------

template <typename T>
AsyncOperationHandle<T> AssetStore::LoadAssetAsync(std::string_view key) {
    static_assert(!detail::IsSceneObject<T>, "objects are made with InstantiateAsync, not loaded");
    const CatalogEntry* entry = m_catalog.Find(key);
    if (!entry) {
        return FailLater<T>(fmt::format("Load '{}'", key), fmt::format("No asset in the catalogue for key '{}'", key));
    }
    return LoadEntry<T>(*entry);
}

template <typename T>
AsyncOperationHandle<T> AssetStore::LoadEntry(const CatalogEntry& entry) {
    LoadKey key{entry.guid, typeid(T)};
    if (auto existing = FindLoad(key)) {
        existing->Acquire();
        return AsyncOperationHandle<T>(std::static_pointer_cast<detail::TypedOperationState<T>>(existing));
    }
    auto operation = std::make_shared<detail::TypedOperationState<T>>(
        fmt::format("Load '{}' as {}", entry.address, detail::DescribeAssetType(typeid(T))));
    operation->location = entry.guid;
    operation->onReleased = BeginLoad(key, entry, operation);
    std::weak_ptr<detail::TypedOperationState<T>> weak = operation;
    Schedule(operation, [this, weak, key] {
        auto op = weak.lock();
        if (!op) return;
        std::string error;
        if (const LoadedAsset* asset = EnsureLoaded(key.guid, error)) {
            if (auto typed = detail::CastAsset<T>(*asset)) {
                op->Succeed(std::move(typed));
                return;
            }
            error = fmt::format("'{}' is a {}, not a {}", m_assets.find(key.guid)->second.entry.address,
                                detail::DescribeAssetType(asset->type), detail::DescribeAssetType(typeid(T)));
        }
        ForgetFailedLoad(key, op.get());
        op->Fail(std::move(error));
        Report(*op);
    });
    return AsyncOperationHandle<T>(operation);
}

template <typename T>
AsyncOperationHandle<T> AssetStore::FailLater(std::string debugName, std::string error, bool loadsContent) {
    auto operation = std::make_shared<detail::TypedOperationState<T>>(std::move(debugName));
    operation->loadsContent = loadsContent;
    std::weak_ptr<detail::TypedOperationState<T>> weak = operation;
    Schedule(operation, [this, weak, error = std::move(error)] {
        if (auto op = weak.lock()) {
            op->Fail(error);
            Report(*op);
        }
    });
    return AsyncOperationHandle<T>(operation);
}

template <typename TOut, typename TIn>
AsyncOperationHandle<TOut> AssetStore::CreateChainOperation(
    AsyncOperationHandle<TIn> dependency,
    std::function<typename detail::OperationResult<TOut>::Storage(const AsyncOperationHandle<TIn>&)> map,
    std::string debugName) {
    if (debugName.empty()) debugName = "Chain of " + dependency.DebugName();
    auto operation = std::make_shared<detail::TypedOperationState<TOut>>(std::move(debugName));
    if (!dependency.IsValid()) {
        operation->Fail("The operation it depends on is not valid");
        return AsyncOperationHandle<TOut>(operation);
    }
    operation->location = dependency.State()->location;
    // Releasing the chain releases the dependency (unless its owner already did).
    operation->onReleased = [dependency] {
        if (dependency.IsValid()) dependency.State()->Release();
    };
    std::weak_ptr<detail::TypedOperationState<TOut>> weak = operation;
    auto finish = [this, weak, map = std::move(map)](const AsyncOperationHandle<TIn>& done) {
        auto op = weak.lock();
        if (!op || op->released || op->done) return;
        if (done.Status() != AsyncOperationStatus::Succeeded) {
            op->Fail(done.OperationException().empty() ? "The operation it depends on failed" : done.OperationException());
            return;
        }
        typename detail::OperationResult<TOut>::Storage result{};
        try {
            result = map(done);
        } catch (const std::exception& e) {
            op->Fail(e.what());
            Report(*op);
            return;
        }
        if (!result) {
            op->Fail(op->debugName + " made no result");
            Report(*op);
            return;
        }
        op->Succeed(std::move(result));
    };
    if (dependency.IsDone()) {
        // Finished already: still finish on a later frame, as every operation does.
        Schedule(operation, [finish, dependency] { finish(dependency); });
    } else {
        auto token = std::make_shared<EventToken>(kNoEventToken);
        // The handler holds no handle of the dependency, so an operation that never finishes
        // does not keep itself alive through its own event.
        *token = dependency.Completed().Subscribe([finish, token](AsyncOperationHandle<TIn> done) {
            done.Completed().Unsubscribe(*token);
            finish(done);
        });
    }
    return AsyncOperationHandle<TOut>(operation);
}

template <typename T>
AsyncOperationHandle<T> AssetStore::CreateCompletedOperation(typename detail::OperationResult<T>::Storage result,
                                                             std::string error) {
    auto operation = std::make_shared<detail::TypedOperationState<T>>("Completed operation");
    if (error.empty()) operation->Succeed(std::move(result));
    else operation->Fail(std::move(error));
    return AsyncOperationHandle<T>(operation);
}

}  // namespace varno::engine
