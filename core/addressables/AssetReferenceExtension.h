#pragma once
// Loading one template for several waiters: every request made while the template loads is
// answered by the same load, exactly once, in the order the requests were made.
//
//   AssetReferenceExtension::LoadAssetReferenceAsync(m_levelRef, [this](auto level) { Build(*level); });
//
// The loads go through the store by the reference's key (the reference itself keeps no
// operation) and stay loaded. An invalid key never calls back; a reference that holds its
// loaded template answers within the call; a failed load answers with nullptr.
#include "engine/assets/AssetReference.h"
#include "engine/scene/ObjectTemplate.h"

#include <functional>
#include <memory>

namespace varno {

struct AssetReferenceExtension {
    using LoadedCallback = std::function<void(std::shared_ptr<engine::ObjectTemplate>)>;

    static void LoadAssetReferenceAsync(engine::AssetReference& assetReference, LoadedCallback eventLoaded);

    // Requests still waiting, over all loads (for tests and diagnostics).
    static std::size_t PendingRequestCount();
};

}  // namespace varno
