/*
 * Moves objects between owners and keeps parent links, child lists and scene pointers in
 * agreement. A move is Detach followed by AttachRoot or AttachChild, with the caller holding the
 * owning pointer in between. Each of the three stamps a structure change, and the attach calls
 * then carry the new scene down the subtree through SetScene.
 */
#include "engine/scene/detail/Hierarchy.h"

#include "engine/scene/detail/SceneData.h"

#include "engine/scene/ChangeStamp.h"

#include <algorithm>
#include <stdexcept>

namespace varno::engine::detail {

std::vector<std::unique_ptr<GameObject>>& Hierarchy::SiblingsOf(const GameObject& object) {
    if (Transform* parent = object.transform().parent()) return parent->m_children;
    if (!object.m_scene) throw std::logic_error("An object without a scene has no siblings");
    return object.m_scene->roots;
}

std::unique_ptr<GameObject> Hierarchy::Detach(GameObject& object) {
    auto& siblings = SiblingsOf(object);
    // Searched from the back: the objects destroyed most often are the ones made last.
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& s) { return s.get() == &object; });
    if (it == siblings.rend()) throw std::logic_error("An object is missing from its parent's children");
    ChangeStamp::TouchStructure();
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() lies one past its element, so it steps on once first: for the
    // last of three, rbegin().base() is end() and the next one gives index 2.
    siblings.erase(std::next(it).base());
    // Only the parent link is cleared; m_scene keeps its old value until an attach or the caller
    // sets it.
    object.transform().m_parent = nullptr;
    return owned;
}

void Hierarchy::AttachRoot(SceneData& scene, std::unique_ptr<GameObject> object) {
    ChangeStamp::TouchStructure();
    GameObject& go = *object;
    go.transform().m_parent = nullptr;
    scene.roots.push_back(std::move(object));
    SetScene(go, &scene);
}

void Hierarchy::AttachChild(Transform& parent, std::unique_ptr<GameObject> object) {
    ChangeStamp::TouchStructure();
    GameObject& go = *object;
    go.transform().m_parent = &parent;
    parent.m_children.push_back(std::move(object));
    SetScene(go, parent.gameObject().m_scene);
}

void Hierarchy::PreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (auto& child : root.transform().m_children) PreOrder(*child, out);
}

bool Hierarchy::HeldInChain(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().m_held) return true;
    return false;
}

void Hierarchy::SetScene(GameObject& object, SceneData* scene) {
    // Stopping here relies on a whole subtree sharing one scene pointer, so a move within a scene
    // costs one comparison.
    if (object.m_scene == scene) return;
    object.m_scene = scene;
    for (auto& child : object.transform().m_children) SetScene(*child, scene);
}

}  // namespace varno::engine::detail
