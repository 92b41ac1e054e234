/*
 * Ties a GUID to at most one load operation, held in m_operation. LoadAssetAsync asks CanStartLoad
 * before it fills that handle, and ReleaseAsset empties it. The instance calls go straight to the
 * current AssetStore and leave the handle alone.
 */
#include "engine/assets/AssetReference.h"

#include "engine/debug/Log.h"

namespace varno::engine {

// Text that is not a valid GUID is kept as given, and RuntimeKeyIsValid then reports false.
AssetReference::AssetReference(std::string guid) : m_guid(NormalizeAssetGuid(guid)) {}

AssetReference& AssetReference::operator=(const AssetReference& other) {
    // Without this, assigning a reference to itself would release its own load.
    if (this == &other) return *this;
    if (IsValid()) ReleaseAsset();
    m_operation = {};
    m_guid = other.m_guid;
    return *this;
}

AssetReference AssetReference::FromJson(const Json& json) {
    if (json.is_string()) return AssetReference(json.get<std::string>());
    if (json.is_object()) {
        // "guid" wins when both keys hold strings; if it is missing or not a string, "m_AssetGUID"
        // is tried.
        for (const char* key : {"guid", "m_AssetGUID"}) {
            auto it = json.find(key);
            if (it != json.end() && it->is_string()) return AssetReference(it->get<std::string>());
        }
    }
    return AssetReference();
}

bool AssetReference::CanStartLoad() const {
    // Only a valid operation blocks a new load; a handle that has become invalid is simply
    // replaced.
    if (!m_operation.IsValid()) return true;
    Log::Error("Asset reference {} is loaded already: use its OperationHandle() instead of loading it again",
               ToString());
    return false;
}

AsyncOperationHandle<GameObject> AssetReference::InstantiateAsync(Transform* parent, bool instantiateInWorldSpace) {
    return AssetStore::Current().InstantiateAsync(RuntimeKey(), parent, instantiateInWorldSpace);
}

AsyncOperationHandle<GameObject> AssetReference::InstantiateAsync(const Vector3& position, const Quaternion& rotation,
                                                                  Transform* parent) {
    return AssetStore::Current().InstantiateAsync(RuntimeKey(), position, rotation, parent);
}

bool AssetReference::ReleaseInstance(GameObject* instance) { return AssetStore::Current().ReleaseInstance(instance); }

void AssetReference::ReleaseAsset() {
    if (!m_operation.IsValid()) {
        Log::Warning("Asset reference {} has no loaded asset to release", ToString());
        m_operation = {};
        return;
    }
    // The handle is moved out and the member cleared before the release, so anything Release()
    // sets off that looks at this reference already finds it unloaded.
    AsyncOperationHandleBase operation = std::move(m_operation);
    m_operation = {};
    operation.Release();
}

bool AssetReference::ValidateAsset(const ObjectTemplate&) const { return true; }

bool AssetReference::ValidateAsset(std::string_view) const { return true; }

std::string AssetReference::ToString() const { return "[" + m_guid + "]"; }

}  // namespace varno::engine
