/*
 * Free functions that end or prolong an object's life: each ignores null and forwards to Lifecycle
 * or, for DontDestroyOnLoad, to the object's own manager, so callers need no engine or manager at
 * hand.
 */
#include "engine/scene/ObjectLifetime.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"

namespace varno::engine {

void Destroy(GameObject* object) {
    if (object) detail::Lifecycle::Destroy(*object);
}

void Destroy(Component* component) {
    if (component) detail::Lifecycle::Destroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object) detail::Lifecycle::DestroyNow(std::vector<GameObject*>{object});
}

void DestroyImmediate(Component* component) {
    if (component) detail::Lifecycle::DestroyNow(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->manager().DontDestroyOnLoad(*object);
}

}  // namespace varno::engine
