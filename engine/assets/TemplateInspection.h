#pragma once
// Looking inside an object template without waking it: the tree is built under an inactive
// holder (so no Awake, OnEnable or Start runs), shown to the caller and destroyed at once.
// For checks such as "does this template's root carry a panel component".
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

#include <functional>

namespace varno::engine {

// False (with the error logged) when the template builds nothing or its builder throws.
bool InspectTemplate(const ObjectTemplate& objectTemplate, const std::function<void(const GameObject& root)>& inspect);

// Whether the template's root object carries a T.
template <typename T>
bool TemplateCarries(const ObjectTemplate& objectTemplate) {
    bool found = false;
    InspectTemplate(objectTemplate, [&found](const GameObject& root) { found = root.GetComponent<T>() != nullptr; });
    return found;
}

}  // namespace varno::engine
