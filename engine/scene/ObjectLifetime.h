#pragma once
// Destroying objects and keeping them across scene unloads.
//
// Destroy marks at once (IsDestroying() is true, no further Update) and destroys in
// FramePhase::Destroy of the current frame (of the next frame when called between frames):
// OnDisable, then OnDestroy, then the memory; destroying an object destroys its children.
// Refs read none from then on. DestroyImmediate does all of it before it returns.
// Null pointers are ignored. The Transform cannot be destroyed on its own.
namespace varno::engine {

class Component;
class GameObject;

void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

// Moves the object's whole hierarchy (from its root) to the survive-unload set, the scene
// named "DontDestroyOnLoad", so that unloading its scene keeps it.
void DontDestroyOnLoad(GameObject* object);

}  // namespace varno::engine
