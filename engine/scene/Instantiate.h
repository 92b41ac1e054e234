#pragma once
// Making object trees: from a template's builder, or by copying a live object.
//
// The new tree's life cycle is held back while it is made: no Awake or OnEnable runs until
// the whole tree exists. Then `beforeAwake` is called once on every component of the tree in
// hierarchy order (parents first, components in order; the container injects there), and
// then an active tree wakes as a new object does (Awake and OnEnable, Start next frame).
#include "engine/scene/ObjectTemplate.h"

#include <functional>

namespace varno::engine {

class Component;
class GameObject;
class Transform;

using BeforeAwake = std::function<void(Component&)>;

// Runs the template's builder; the root ends up under `parent` (nullptr: a root object of
// the active scene). Throws std::invalid_argument for a template without a builder; an
// exception from the builder destroys what it made and goes on to the caller. Returns the
// root, or nullptr (with an error logged) when the builder made none.
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr,
                        const BeforeAwake& beforeAwake = {});

// Copies a live object tree: names, tags, layers, active flags, local poses and every
// component that implements Clone() (the others are left out with an error). References
// that components hold to other objects are copied as they are, not redirected into the copy.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, const BeforeAwake& beforeAwake = {});

}  // namespace varno::engine
