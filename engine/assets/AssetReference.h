#pragma once
// AssetReference: a reference to an addressable asset by GUID, as configuration assets and
// templates hold them. It loads its asset through the current engine's AssetStore and keeps
// that one load operation until ReleaseAsset.
//
//   AssetReference m_levelRef{"5f0c3a9e4b1d4e0f9a7c2b6d8e1f3a50"};
//   auto load = m_levelRef.LoadAssetAsync<ObjectTemplate>();
//   ... later: m_levelRef.Asset<ObjectTemplate>(), m_levelRef.ReleaseAsset();
//
// A copy refers to the same asset but starts unloaded: the load belongs to the reference
// that made it. Destroying a reference does not release its load (its owner does, as with
// every load of the store).
#include "engine/assets/AssetGuid.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/json/Json.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace varno::engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid);
    AssetReference(const AssetReference& other) : m_guid(other.m_guid) {}
    // Releases this reference's own load first, if any.
    AssetReference& operator=(const AssetReference& other);
    AssetReference(AssetReference&& other) noexcept = default;
    AssetReference& operator=(AssetReference&& other) noexcept = default;
    virtual ~AssetReference() = default;

    // A GUID text, or an object with "guid" (or "m_AssetGUID"); anything else gives an empty
    // reference.
    static AssetReference FromJson(const Json& json);

    const std::string& AssetGUID() const { return m_guid; }
    // The key loads use: the GUID.
    const std::string& RuntimeKey() const { return m_guid; }
    // True when the GUID is well formed (whether the catalogue knows it shows when loading).
    virtual bool RuntimeKeyIsValid() const { return IsValidAssetGuid(m_guid); }

    // Starts this reference's load. A reference that holds a valid operation already logs an
    // error and returns an empty handle: use OperationHandle() instead.
    template <typename T>
    AsyncOperationHandle<T> LoadAssetAsync() {
        if (!CanStartLoad()) return {};
        auto handle = AssetStore::Current().LoadAssetAsync<T>(RuntimeKey());
        m_operation = handle;
        return handle;
    }

    // Instances are not kept by the reference; release them with ReleaseInstance.
    AsyncOperationHandle<GameObject> InstantiateAsync(Transform* parent = nullptr, bool instantiateInWorldSpace = false);
    AsyncOperationHandle<GameObject> InstantiateAsync(const Vector3& position, const Quaternion& rotation,
                                                      Transform* parent = nullptr);
    bool ReleaseInstance(GameObject* instance);

    // This reference's load operation (empty before the first load and after ReleaseAsset).
    const AsyncOperationHandleBase& OperationHandle() const { return m_operation; }
    bool IsValid() const { return m_operation.IsValid(); }
    bool IsDone() const { return m_operation.IsDone(); }
    // Whether the load has succeeded and still holds the asset.
    bool HasAsset() const { return IsValid() && m_operation.Status() == AsyncOperationStatus::Succeeded; }
    // The loaded asset as the type it was loaded as; null when not loaded (or another type).
    template <typename T>
    typename AsyncOperationHandle<T>::Value Asset() const {
        if (!IsValid()) return {};
        return m_operation.Convert<T>().Result();
    }
    // Releases this reference's load; a warning when there is none.
    void ReleaseAsset();

    // Whether an object could be this reference's asset (kinds of reference narrow it).
    virtual bool ValidateAsset(const ObjectTemplate& objectTemplate) const;
    virtual bool ValidateAsset(std::string_view path) const;

    // "[<guid>]".
    std::string ToString() const;

protected:
    // False (with the error logged) when a load would replace a valid operation.
    bool CanStartLoad() const;
    // For kinds of reference that start their own kind of operation.
    void SetOperation(AsyncOperationHandleBase operation) { m_operation = std::move(operation); }

private:
    std::string m_guid;
    AsyncOperationHandleBase m_operation;
};

}  // namespace varno::engine
