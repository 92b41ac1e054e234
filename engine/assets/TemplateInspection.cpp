/*
 * Builds a template under a temporary inactive holder, lets a callback look at its root, and
 * removes everything again.
 */
#include "engine/assets/TemplateInspection.h"

#include "engine/debug/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"

namespace varno::engine {

bool InspectTemplate(const ObjectTemplate& objectTemplate, const std::function<void(const GameObject& root)>& inspect) {
    GameObject* holder = GameObject::Create("[Template inspection]");
    holder->SetActive(false);
    bool inspected = false;
    try {
        if (GameObject* root = Instantiate(objectTemplate, &holder->transform())) {
            inspect(*root);
            inspected = true;
        }
    } catch (const std::exception& e) {
        Log::Error("Object template '{}' cannot be inspected: {}", objectTemplate.name, e.what());
    }
    // Reached after a caught exception too, whether from the builder or from `inspect`. The root
    // dies with the holder, so `inspect` must not keep pointers into the tree.
    DestroyImmediate(holder);
    return inspected;
}

}  // namespace varno::engine
