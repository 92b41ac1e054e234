/*
 * Implements the scene node: creation through a SceneManager, search by name or path, layer and
 * active changes, message delivery and ordered teardown. Children are owned through the
 * Transform's child list, components through m_components. GetComponent answers from remembered
 * lookups, so Attach and the destructor clear these before they change the component list. Active
 * changes and added components are passed on to detail::Lifecycle.
 */
#include "engine/scene/GameObject.h"

#include "engine/debug/Log.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/SceneData.h"
#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace varno::engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, nullptr);
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    // A parent brings its own manager, so the current engine is consulted only for objects created
    // without one.
    SceneManager& manager = parent ? parent->gameObject().manager() : Engine::Current().Get<SceneManager>();
    return manager.CreateObject(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    bool rootOnly = nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    // For "/a/b/c" the slash is already stripped, giving first "a" and rest "b/c"; a plain "a"
    // leaves rest empty.
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);

    GameObject* found = nullptr;
    // Returning true continues the search, so an object whose name matches but whose path leads
    // nowhere does not hide a later one of the same name.
    Engine::Current().Get<SceneManager>().ForEachObject(false, [&](const GameObject& go) {
        if (go.m_name != first || (rootOnly && go.transform().parent())) return true;
        GameObject* candidate = const_cast<GameObject*>(&go);
        if (!rest.empty()) candidate = go.FindChild(rest);
        // FindChild also returns inactive descendants, so the active state is tested here although
        // the walk skips inactive objects.
        if (candidate && candidate->m_activeInHierarchy) found = candidate;
        return found == nullptr;
    });
    return found;
}

GameObject::GameObject(SceneManager& manager, std::string name)
    : m_manager(&manager),
      m_name(std::move(name)),
      m_lifetime(std::shared_ptr<const void>(static_cast<const void*>(this), [](const void*) {})) {}

GameObject::~GameObject() {
    // Outstanding weak tokens expire before any child or component destructor runs, so code
    // reached from those already sees this object as gone.
    m_lifetime.reset();
    // Children first, then components last to first, the transform last of all: each
    // destructor still finds what it was attached to.
    if (m_transform) {
        auto& children = m_transform->m_children;
        while (!children.empty()) {
            // Moved out of the list first, so the list holds no dying entry while the child's
            // destructor runs.
            std::unique_ptr<GameObject> child = std::move(children.back());
            children.pop_back();
            child.reset();
        }
    }
    while (!m_components.empty()) {
        // Repeated each round because a component's destructor may call GetComponent and fill the
        // memory again with pointers to components that go next.
        ForgetLookups();
        std::unique_ptr<Component> component = std::move(m_components.back());
        m_components.pop_back();
        component.reset();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::out_of_range(fmt::format("Layer {} of '{}' is outside 0..{}", layer, m_name, kLayerCount - 1));
    if (layer == m_layer) return;
    m_layer = layer;
    ChangeStamp::TouchStructure();  // the physics world reads layers when the structure changes
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not its state in the hierarchy, so the setting is stored
    // even under an inactive parent.
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    detail::Lifecycle::RefreshActive(*this);
}

Scene GameObject::scene() const { return m_scene ? Scene(m_scene->shared_from_this()) : Scene(); }

Component& GameObject::GetComponentAt(std::size_t index) const {
    if (index >= m_components.size())
        throw std::out_of_range(fmt::format("'{}' has no component {} (it has {})", m_name, index, m_components.size()));
    return *m_components[index];
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    Transform* found = m_transform->Find(nameOrPath);
    return found ? &found->gameObject() : nullptr;
}

void GameObject::SendMessage(std::string_view message, SendMessageOptions options) {
    static const std::string none;
    SendMessage(message, none, options);
}

void GameObject::SendMessage(std::string_view message, const std::string& argument, SendMessageOptions options) {
    // Handlers may add or destroy components, so the targets are collected with their tokens
    // before the first call instead of iterating m_components while it can change.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> components;
    for (auto& c : m_components)
        if (!c->m_messages.empty()) components.emplace_back(c.get(), c->m_lifetime);
    int handled = 0;
    for (auto& [component, token] : components) {
        // The token is tested before the pointer is used, as an earlier handler may have destroyed
        // the component. The size is read anew each round, so a matching handler registered during
        // the send on a collected component runs as well.
        for (std::size_t i = 0; !token.expired() && i < component->m_messages.size(); ++i) {
            if (component->m_messages[i].message != message || component->IsDestroying()) continue;
            // Counted before the call, so a handler that throws still counts as a receiver.
            ++handled;
            // A copy: the handler may register further messages and move the list.
            auto handler = component->m_messages[i].handler;
            detail::Lifecycle::Invoke(*component, "message handler", [&] { handler(argument); });
        }
    }
    if (handled == 0 && options == SendMessageOptions::RequireReceiver)
        Log::Warning("SendMessage {} has no receiver on '{}'", message, m_name);
}

void GameObject::Remember(const void* type, void* found) const {
    // Objects asked for many types (tools walking everything) keep the first ones: the
    // per-frame callers ask early and often.
    // The room for all of them comes at once: one allocation in an object's life, not one
    // each time the list doubles.
    if (m_lookups.capacity() == 0) m_lookups.reserve(kMaxLookups);
    // A seventeenth type is not stored, so GetComponent scans the components again each time it is
    // asked for.
    if (m_lookups.size() < kMaxLookups) m_lookups.push_back(Lookup{type, found});
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The back pointer and the list entry must both be in place before OnComponentAdded, since an
    // Awake run from there may use gameObject() or look up its own component.
    added.m_gameObject = this;
    ForgetLookups();
    m_components.push_back(std::move(component));
    detail::Lifecycle::OnComponentAdded(added);
}

const GameObject* GameObject::Parent() const {
    Transform* parent = m_transform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

// False means visit asked to stop, and each level passes it up so that no further sibling is
// visited. A skipped inactive branch returns true instead, letting the walk go on with the next
// sibling.
bool GameObject::VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    if (!includeInactive && !m_activeInHierarchy) return true;  // nothing below is active either
    if (!visit(*this)) return false;
    for (const auto& child : m_transform->m_children)
        if (!child->VisitHierarchyImpl(includeInactive, visit)) return false;
    return true;
}

}  // namespace varno::engine
