/*
 * Makes an object tree while a LifecycleHold on the scene manager collects every object created,
 * then passes the collected list to Lifecycle. Both overloads end in Finish, so built trees and
 * copies go through one order: create, prepare, release the hold, activate.
 */
#include "engine/scene/Instantiate.h"

#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/ObjectCloner.h"
#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace varno::engine {
namespace {

// The hold has to sit on the manager that creates the objects, so a parent decides it; without one
// it is the current engine's manager.
SceneManager& ManagerFor(Transform* parent) {
    return parent ? parent->gameObject().manager() : Engine::Current().Get<SceneManager>();
}

// Injects, ends the hold and wakes what it made.
void Finish(detail::LifecycleHold& hold, GameObject* root, const BeforeAwake& beforeAwake) {
    // This runs before Release, so the hold is still in force while `beforeAwake` is being
    // applied.
    detail::Lifecycle::Prepare(root, hold.Created(), beforeAwake);
    detail::Lifecycle::ActivateCreated(hold.Release());
}

}  // namespace

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, const BeforeAwake& beforeAwake) {
    if (!objectTemplate.build)
        throw std::invalid_argument(fmt::format("Object template '{}' has no builder", objectTemplate.name));
    detail::LifecycleHold hold(ManagerFor(parent));
    GameObject* root = nullptr;
    try {
        root = objectTemplate.build(objectTemplate, parent);
        // A builder may leave its root elsewhere; it is moved under the requested parent before
        // anything wakes.
        if (root && root->transform().parent() != parent) root->transform().SetParent(parent, false);
    } catch (...) {
        hold.DiscardCreated();
        throw;
    }
    // This also runs for a null root, because the builder may have created objects without
    // returning one, and those are still activated.
    Finish(hold, root, beforeAwake);
    if (!root) Log::Error("Object template '{}' built no object", objectTemplate.name);
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, const BeforeAwake& beforeAwake) {
    detail::LifecycleHold hold(original.manager());
    GameObject* copy = detail::ObjectCloner::CloneTree(original, parent);
    Finish(hold, copy, beforeAwake);
    return copy;
}

}  // namespace varno::engine
