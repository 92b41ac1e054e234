#pragma once
// Copies a live object tree for Instantiate: each component copies itself through Clone().
// Internal to engine/scene.
#include "engine/scene/GameObject.h"

namespace varno::engine::detail {

class ObjectCloner {
public:
    // Makes the copy under `parent` (or as a root of the active scene) inside the caller's
    // LifecycleHold; returns its root.
    static GameObject* CloneTree(const GameObject& original, Transform* parent);
};

}  // namespace varno::engine::detail
