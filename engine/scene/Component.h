#pragma once
// Component: a part of a GameObject. Every object has a Transform as its first component;
// behaviour comes from Behaviour subclasses (engine/scene/Behaviour.h).
//
// Components are created by GameObject::AddComponent and owned by their object. Code keeps
// raw pointers only for the length of a call and a Ref<T> (engine/scene/Ref.h) for longer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Behaviour;
class DiContainer;  // engine/di; a component states what it needs in Inject
class GameObject;
class Transform;
class SceneManager;

namespace detail {
class Hierarchy;
class Lifecycle;
class LifecycleHold;
class BehaviourRunner;
class ObjectCloner;
}  // namespace detail

class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    // The object's name (components have none of their own).
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the same operations on the object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Called once per component before its Awake when the component comes from a template
    // instantiated through a container; the container passes itself.
    virtual void Inject(DiContainer&) {}

    // Copying objects (Instantiate of a live object) needs each component to copy itself:
    // override with `return std::make_unique<MyComponent>(*this);`. The default means "not
    // clonable": the copy leaves the component out and an error is logged. The copy starts
    // unattached, with no registered messages, so register messages in Awake.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Named messages (animation events, messages addressed to an object by name): handlers
    // run for GameObject::SendMessage of the same name. A handler without an argument also
    // runs for a message sent with one; a handler with one gets "" when none was sent.
    void RegisterMessage(std::string message, std::function<void()> handler);
    void RegisterMessage(std::string message, std::function<void(const std::string&)> handler);
    bool HandlesMessage(std::string_view message) const;

    // True from the moment Destroy is called on the component or its object.
    bool IsDestroying() const;
    // Expires when the component is really gone (after the frame's destruction phase, or at
    // once for DestroyImmediate). Facilities written elsewhere (tweens, timers, routines) use
    // it to stop with their owner; they should test expired() rather than keep a lock.
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

    // This component as a Behaviour, or null (defined in Behaviour.h). The life cycle and the
    // trigger reports ask it of every component they pass; a dynamic_cast there cost more
    // than the calls it found.
    Behaviour* AsBehaviour();

protected:
    Component();
    // A copy takes the component's own settings only: no object, no messages, a fresh token.
    Component(const Component& other);

private:
    friend class Behaviour;
    friend class GameObject;
    friend class SceneManager;
    friend class detail::Hierarchy;
    friend class detail::Lifecycle;
    friend class detail::BehaviourRunner;
    friend class detail::ObjectCloner;

    struct MessageHandler {
        std::string message;
        std::function<void(const std::string&)> handler;
    };

    GameObject* m_gameObject = nullptr;
    std::shared_ptr<const void> m_lifetime;
    std::vector<MessageHandler> m_messages;
    int m_callDepth = 0;        // > 0 while one of its callbacks runs: its memory must stay
    bool m_destroying = false;  // Destroy was called on it
    bool m_tearingDown = false; // its destruction callbacks are running or done
    bool m_prepared = false;    // a template's before-awake step has been applied to it
    bool m_isBehaviour = false; // set by Behaviour's constructors
};

// The class name of a component's run-time type, for log lines.
std::string TypeName(const Component& component);

}  // namespace varno::engine

// Components are used together with their objects: every component header sees the whole
// object model (GameObject.h defines the shortcuts above).
#include "engine/scene/GameObject.h"
