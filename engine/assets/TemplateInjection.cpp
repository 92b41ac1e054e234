/*
 * Builds object templates while passing a callback that injects the container into each component
 * it is given; the by-name form first fetches the template from the current engine's registry,
 * then follows the same path.
 */
#include "engine/assets/TemplateInjection.h"

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

namespace varno::engine {

GameObject* InstantiateTemplate(DiContainer& container, const ObjectTemplate& objectTemplate, Transform* parent) {
    return Instantiate(objectTemplate, parent, [&container](Component& component) { component.Inject(container); });
}

GameObject* InstantiateTemplate(DiContainer& container, std::string_view templateName, Transform* parent) {
    return InstantiateTemplate(container, Engine::Current().Get<TemplateRegistry>().Get(templateName), parent);
}

}  // namespace varno::engine
