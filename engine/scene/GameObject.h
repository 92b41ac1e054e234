#pragma once
// GameObject: a named node of a scene with a tag, a layer, an own active flag and its
// components, the first of which is always its Transform (parent, children, pose).
//
// Objects are owned by their scene (root objects) or their parent; user code holds raw
// pointers for the length of a call and Ref<GameObject> for longer. Create, destroy and
// copy them with GameObject::Create, Destroy / DestroyImmediate (engine/scene/ObjectLifetime.h)
// and Instantiate (engine/scene/Instantiate.h).
//
// Active state: an object is active in hierarchy when it and all its parents are active.
// Its behaviours get Awake (once) and OnEnable when it first becomes active in hierarchy,
// OnDisable when it stops being so; deactivating an object also stops the routines of its
// behaviours (disabling a single behaviour does not).
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace varno::engine {

class Scene;
namespace detail {
struct SceneData;

// A distinct address per component type, for the look-up memory below.
template <typename T>
struct ComponentTypeTag {
    static constexpr char tag = 0;
};
template <typename T>
const void* ComponentTypeKey() {
    return &ComponentTypeTag<std::remove_cv_t<T>>::tag;
}
}  // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::string_view kUntagged = "Untagged";

    // Creates an active object under `parent` (in the parent's scene), or as a root object of
    // the active scene: while a scene is being built, of that scene; with no scene loaded, of
    // an "Untitled" scene made for it. Uses the current engine's SceneManager.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a Transform subclass (for example a rectangle transform of the UI).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith needs a Transform type");
        return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
    }
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    // The first active object with this name in the loaded scenes (and the survive-unload set).
    // A path "a/b" names b under an object a; a leading "/" requires a to be a root object.
    static GameObject* Find(std::string_view nameOrPath);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    // Throws std::out_of_range outside 0..31.
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    Scene scene() const;
    SceneManager& manager() const { return *m_manager; }

    // Adds a component; on an object active in hierarchy its Awake and OnEnable run before
    // this returns. The Transform cannot be added (every object has exactly one).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_base_of_v<Transform, T>, "Every object already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), or nullptr. Hot callers ask for
    // the same few types every frame, so answers (misses included) are remembered per type
    // until a component is added or removed.
    template <typename T>
    T* GetComponent() const {
        const void* key = detail::ComponentTypeKey<T>();
        for (const auto& entry : m_lookups)
            if (entry.type == key) return static_cast<T*>(entry.found);
        T* found = nullptr;
        for (const auto& c : m_components)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        Remember(key, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; objects not active in hierarchy are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object first, then its parents up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->Parent()) {
            if (!includeInactive && !go->m_activeInHierarchy) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::size_t componentCount() const { return m_components.size(); }
    Component& GetComponentAt(std::size_t index) const;

    // A child by name, or a descendant by path "a/b/c" (inactive ones included), or nullptr.
    GameObject* FindChild(std::string_view nameOrPath) const;

    // Calls every handler registered under `message` on this object's components. A message
    // nobody handles logs a warning unless sent with DontRequireReceiver.
    void SendMessage(std::string_view message, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view message, const std::string& argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // True from the moment Destroy is called on this object or one of its parents.
    bool IsDestroying() const { return m_destroying; }
    // Expires when the object is really gone (see Component::LifetimeToken).
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    friend class detail::Hierarchy;
    friend class detail::Lifecycle;
    friend class detail::LifecycleHold;
    friend class detail::BehaviourRunner;
    friend class detail::ObjectCloner;

    GameObject(SceneManager& manager, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Look-up memory: one entry per asked type, void* holding the T* already adjusted.
    struct Lookup {
        const void* type;
        void* found;
    };
    static constexpr std::size_t kMaxLookups = 16;
    void Remember(const void* type, void* found) const;
    // Every change to the component list must come through here first.
    void ForgetLookups() { m_lookups.clear(); }
    const GameObject* Parent() const;
    // Calls visit(object) depth first from this object while it returns true.
    template <typename Visit>
    void VisitHierarchy(bool includeInactive, Visit&& visit) const {
        VisitHierarchyImpl(includeInactive, [&](const GameObject& go) { return visit(go); });
    }
    bool VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    SceneManager* m_manager = nullptr;
    detail::SceneData* m_scene = nullptr;
    std::string m_name;
    std::string m_tag{kUntagged};
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_held = false;         // made by a template or scene build whose life cycle is held back
    bool m_destroying = false;
    bool m_tearingDown = false;  // its destruction callbacks are running or done
    std::vector<std::unique_ptr<Component>> m_components;  // [0] is the transform
    mutable std::vector<Lookup> m_lookups;
    Transform* m_transform = nullptr;
    std::shared_ptr<const void> m_lifetime;
};

inline bool Component::IsDestroying() const {
    return m_destroying || (m_gameObject && m_gameObject->m_destroying);
}

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace varno::engine

#include "engine/scene/Transform.h"
