#pragma once
// ComponentReference<T>: a reference, by asset GUID, to an object template whose root
// carries a T (a component class). Loading yields the template's T, read from the store's
// inactive prototype of the template (nothing of it wakes); instantiating yields the new
// object's T.
//
//   ComponentReference<LevelInfo> m_level{"5f0c3a9e4b1d4e0f9a7c2b6d8e1f3a50"};
//   auto instance = m_level.InstantiateAsync(parent);
//   ... m_level.ReleaseInstance(instance);
//
// T only needs to be complete where these operations are used, so a kind of reference
// can be named over a declared class.
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateInspection.h"
#include "engine/json/JsonTypeRegistry.h"
#include "engine/math/Math.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace varno {

template <typename T>
class ComponentReference : public engine::AssetReference {
public:
    using AssetReference::AssetReference;
    using AssetReference::LoadAssetAsync;
    using AssetReference::ReleaseInstance;

    // Loads the template, then looks its T up: a chained operation owned by this reference.
    engine::AsyncOperationHandle<T> LoadAssetAsync() {
        static_assert(std::is_base_of_v<engine::Component, T>, "a component reference names a component class");
        if (!CanStartLoad()) return {};
        engine::AssetStore& store = engine::AssetStore::Current();
        auto load = store.LoadAssetAsync<engine::ObjectTemplate>(RuntimeKey());
        auto operation = store.CreateChainOperation<T, engine::ObjectTemplate>(
            load,
            [&store](const engine::AsyncOperationHandle<engine::ObjectTemplate>& done) {
                engine::GameObject* prototype = store.Prototype(done);
                T* component = prototype ? prototype->GetComponent<T>() : nullptr;
                if (!component)
                    throw std::runtime_error(fmt::format("the template '{}' carries no {}", done.Result()->name,
                                                         engine::DescribeType(typeid(T))));
                return engine::Ref<T>(component);
            },
            fmt::format("Load component {} of {}", engine::DescribeType(typeid(T)), ToString()));
        SetOperation(operation);
        return operation;
    }

    // The rotation is not used: the new object takes the identity rotation.
    engine::AsyncOperationHandle<T> InstantiateAsync(const engine::Vector3& position, const engine::Quaternion& rotation,
                                                     engine::Transform* parent = nullptr) {
        (void)rotation;
        return ComponentOf(AssetReference::InstantiateAsync(position, engine::IdentityRotation(), parent));
    }
    engine::AsyncOperationHandle<T> InstantiateAsync(engine::Transform* parent = nullptr,
                                                     bool instantiateInWorldSpace = false) {
        return ComponentOf(AssetReference::InstantiateAsync(parent, instantiateInWorldSpace));
    }

    // True for a template whose root carries a T.
    bool ValidateAsset(const engine::ObjectTemplate& objectTemplate) const override {
        return engine::TemplateCarries<T>(objectTemplate);
    }
    // A path names no template.
    bool ValidateAsset(std::string_view path) const override {
        (void)path;
        return false;
    }

    // Releases the instance's object (when there is one) through the store, then the operation.
    void ReleaseInstance(const engine::AsyncOperationHandle<T>& operation) {
        if (T* component = operation.Result()) engine::AssetStore::Current().ReleaseInstance(&component->gameObject());
        if (operation.IsValid()) operation.Release();
    }

private:
    static engine::AsyncOperationHandle<T> ComponentOf(engine::AsyncOperationHandle<engine::GameObject> instance) {
        static_assert(std::is_base_of_v<engine::Component, T>, "a component reference names a component class");
        return engine::AssetStore::Current().CreateChainOperation<T, engine::GameObject>(
            instance,
            [](const engine::AsyncOperationHandle<engine::GameObject>& done) {
                T* component = done.Result() ? done.Result()->template GetComponent<T>() : nullptr;
                if (!component)
                    throw std::runtime_error(fmt::format("the new object '{}' carries no {}",
                                                         done.Result() ? done.Result()->name() : std::string("?"),
                                                         engine::DescribeType(typeid(T))));
                return engine::Ref<T>(component);
            },
            fmt::format("Instantiate component {} of {}", engine::DescribeType(typeid(T)), instance.DebugName()));
    }
};

}  // namespace varno
