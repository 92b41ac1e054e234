#pragma once
// Load once, call back: a reference that is loaded or loading already is not loaded again.
//
//   AssetRefLoadExtension::TryLoadOrCallback<ObjectTemplate>(m_panelRef, [this](auto operation) {
//       if (operation.Status() == AsyncOperationStatus::Succeeded) Show(*operation.Result());
//   });
//
// A done operation is answered within the call; otherwise the callback runs once when it
// finishes. A reference with its own kind of load (ComponentReference<T> loading as T) uses it.
#include "engine/assets/AssetReference.h"
#include "engine/debug/Log.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace varno {

struct AssetRefLoadExtension {
    template <typename T, typename TReference>
    static void TryLoadOrCallback(TReference& assetReference,
                                  std::function<void(engine::AsyncOperationHandle<T>)> callback) {
        static_assert(std::is_base_of_v<engine::AssetReference, TReference>, "an asset reference is needed");
        engine::AsyncOperationHandle<T> operation;
        if (assetReference.IsValid()) {
            operation = assetReference.OperationHandle().template Convert<T>();
            if (!operation.IsValid()) {
                engine::Log::Error("Asset reference {} was loaded as another type than asked for",
                                   assetReference.ToString());
                return;
            }
            if (operation.IsDone()) {
                if (callback) callback(operation);
                return;
            }
        } else {
            operation = StartLoad<T>(assetReference);
            if (!operation.IsValid()) return;
        }
        auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
        *token = operation.Completed().Subscribe(
            [token, callback = std::move(callback)](engine::AsyncOperationHandle<T> done) {
                done.Completed().Unsubscribe(*token);
                if (callback) callback(done);
            });
    }

private:
    template <typename T, typename TReference>
    static engine::AsyncOperationHandle<T> StartLoad(TReference& assetReference) {
        if constexpr (requires {
                          { assetReference.LoadAssetAsync() } -> std::same_as<engine::AsyncOperationHandle<T>>;
                      }) {
            return assetReference.LoadAssetAsync();
        } else {
            return assetReference.template LoadAssetAsync<T>();
        }
    }
};

}  // namespace varno
