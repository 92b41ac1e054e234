/*
 * Builds a copy depth first: an object with its Transform, then its other components, then its
 * children, and last its inactive flag. The source is only read; the copies are made through
 * CreateObject and Attach. The caller's LifecycleHold has to be open, or a component could wake
 * while later parts of the tree are still missing.
 */
#include "engine/scene/detail/ObjectCloner.h"

#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"

namespace varno::engine::detail {
namespace {

std::unique_ptr<Transform> CloneTransform(const Transform& original) {
    std::unique_ptr<Component> copy = original.Clone();
    // A null or another type from Clone fails the cast and leads to the fallback. Ownership passes
    // over only after the cast succeeds, so a failed copy is still freed.
    if (auto* transform = dynamic_cast<Transform*>(copy.get())) {
        copy.release();
        return std::unique_ptr<Transform>(transform);
    }
    Log::Error("{} on '{}' did not copy itself; the copy gets a plain Transform", TypeName(original), original.name());
    auto plain = std::make_unique<Transform>();
    plain->SetLocalPosition(original.localPosition());
    plain->SetLocalRotation(original.localRotation());
    plain->SetLocalScale(original.localScale());
    return plain;
}

}  // namespace

GameObject* ObjectCloner::CloneTree(const GameObject& original, Transform* parent) {
    // Taken first: the copy may be going under the original itself.
    std::vector<const GameObject*> children;
    for (auto& child : original.transform().m_children) children.push_back(child.get());
    std::vector<const Component*> components;
    // Starts at 1 because slot 0 holds the Transform, which CloneTransform copies.
    for (std::size_t i = 1; i < original.m_components.size(); ++i) components.push_back(original.m_components[i].get());

    GameObject* copy =
        original.m_manager->CreateObject(original.m_name, parent, CloneTransform(original.transform()));
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    for (const Component* component : components) {
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            Log::Error("{} on '{}' cannot be copied; the copy of the object leaves it out", TypeName(*component),
                       original.m_name);
            continue;
        }
        copy->Attach(std::move(cloned));
    }
    for (const GameObject* child : children) CloneTree(*child, &copy->transform());
    if (!original.m_activeSelf) copy->SetActive(false);
    return copy;
}

}  // namespace varno::engine::detail
