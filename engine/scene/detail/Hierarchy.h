#pragma once
// Who owns whom: root objects are owned by their scene, children by their parent's
// Transform. These helpers move that ownership and keep the scene pointers in step.
// Internal to engine/scene.
#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace varno::engine::detail {

struct SceneData;

class Hierarchy {
public:
    static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object);
    // Takes the object out of its parent or scene; it is then owned by the caller.
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    static void AttachRoot(SceneData& scene, std::unique_ptr<GameObject> object);
    static void AttachChild(Transform& parent, std::unique_ptr<GameObject> object);
    // The object and its descendants, parents before children, siblings in order.
    static void PreOrder(GameObject& root, std::vector<GameObject*>& out);
    static bool HeldInChain(const GameObject& object);

private:
    static void SetScene(GameObject& object, SceneData* scene);
};

}  // namespace varno::engine::detail
