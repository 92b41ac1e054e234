#pragma once
// Instantiating an object template with injection, as the container's "instantiate a
// template" does: the tree is built with its life cycle held back, every component gets
// Inject(container) (parents first, components in order), and only then does the tree wake
// (Awake, OnEnable; Start next frame). So a component can use what it was given in Awake.
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTemplate.h"

#include <string_view>

namespace varno::engine {

class DiContainer;
class GameObject;
class Transform;

// Errors as Instantiate: a template without builder throws, an empty build logs and gives nullptr.
GameObject* InstantiateTemplate(DiContainer& container, const ObjectTemplate& objectTemplate,
                                Transform* parent = nullptr);
// The template registered under that name with the current engine; std::out_of_range when none.
GameObject* InstantiateTemplate(DiContainer& container, std::string_view templateName, Transform* parent = nullptr);

}  // namespace varno::engine
