/*
 * Holds the parts of prefab binding that do not depend on the component type, so the header's
 * templates stay small.
 */
#include "core/services/installers/PrefabInstaller.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

namespace varno::detail {

engine::GameObject* InstantiatePersistent(engine::DiContainer& container, const engine::ObjectTemplate& prefab) {
    engine::GameObject* root =
        engine::Instantiate(prefab, nullptr, [&container](engine::Component& component) { component.Inject(container); });
    if (root) engine::DontDestroyOnLoad(root);
    return root;
}

// The instance was already marked to survive scene unloads, so it is destroyed here before the
// throw; otherwise it would linger without an owner.
void RejectInstance(engine::GameObject* root, const std::string& templateName, const std::string& typeName) {
    if (root) engine::DestroyImmediate(root);
    throw engine::DiException("Template '" + templateName + "' has no component '" + typeName + "'");
}

// The reference is needed only during the BindPrefab call, whose lambda captures its own copy of
// the template.
const engine::ObjectTemplate& RegisteredTemplate(const std::string& name) {
    const engine::ObjectTemplate* found = engine::Engine::Current().Get<engine::TemplateRegistry>().Find(name);
    if (!found) throw engine::DiException("No object template named '" + name + "' to bind");
    return *found;
}

}  // namespace varno::detail
