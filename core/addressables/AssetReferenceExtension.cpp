#include "core/addressables/AssetReferenceExtension.h"

#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"

#include <map>
#include <vector>

namespace varno {
namespace {

using TemplateHandle = engine::AsyncOperationHandle<engine::ObjectTemplate>;

// The waiters of one load, by the load operation's hash code. The operation is kept as a weak
// handle too, so a stale entry (an engine torn down mid-load) is never mistaken for a new
// operation that happens to get the same hash.
struct Waiters {
    std::weak_ptr<engine::detail::OperationState> operation;
    std::vector<AssetReferenceExtension::LoadedCallback> callbacks;  // the combined callback, in request order
    std::vector<engine::EventToken> subscriptions;                   // one per registered callback
};

std::map<std::size_t, Waiters>& WaitingLoads() {
    static std::map<std::size_t, Waiters> waiting;
    return waiting;
}

void OnLoaded(const TemplateHandle& operation) {
    auto& waiting = WaitingLoads();
    auto it = waiting.find(operation.GetHashCode());
    if (it == waiting.end() || it->second.operation.lock() != operation.State()) return;
    Waiters waiters = std::move(it->second);
    waiting.erase(it);
    for (engine::EventToken token : waiters.subscriptions) operation.Completed().Unsubscribe(token);
    std::shared_ptr<engine::ObjectTemplate> loaded = operation.Result();
    for (auto& callback : waiters.callbacks) engine::SafeInvoke("a template load callback", [&] { callback(loaded); });
}

}  // namespace

void AssetReferenceExtension::LoadAssetReferenceAsync(engine::AssetReference& assetReference,
                                                      LoadedCallback eventLoaded) {
    if (!assetReference.RuntimeKeyIsValid()) return;
    if (auto loaded = assetReference.Asset<engine::ObjectTemplate>()) {
        if (eventLoaded) eventLoaded(std::move(loaded));
        return;
    }
    TemplateHandle operation =
        engine::AssetStore::Current().LoadAssetAsync<engine::ObjectTemplate>(assetReference.RuntimeKey());
    if (operation.IsDone()) {
        // Loaded earlier and kept by the store: nothing to wait for.
        if (eventLoaded) eventLoaded(operation.Result());
        return;
    }
    auto& waiting = WaitingLoads();
    auto [it, added] = waiting.try_emplace(operation.GetHashCode());
    Waiters& waiters = it->second;
    if (!added && waiters.operation.lock() != operation.State()) waiters = Waiters{};
    waiters.operation = operation.State();
    waiters.callbacks.push_back(eventLoaded ? std::move(eventLoaded) : LoadedCallback([](auto) {}));
    waiters.subscriptions.push_back(operation.Completed().Subscribe(&OnLoaded));
}

std::size_t AssetReferenceExtension::PendingRequestCount() {
    std::size_t count = 0;
    for (auto& [hash, waiters] : WaitingLoads())
        if (!waiters.operation.expired()) count += waiters.callbacks.size();
    return count;
}

}  // namespace varno
