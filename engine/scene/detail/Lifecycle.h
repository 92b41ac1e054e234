#pragma once
// The life-cycle rules of objects and behaviours: activation, enabling, holding the life
// cycle back while a template or scene is built, and destruction. Internal to engine/scene.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace varno::engine::detail {

class Lifecycle {
public:
    // Whether the object's behaviours may wake and be enabled now.
    static bool CanRun(const GameObject& object);
    static void OnComponentAdded(Component& component);
    // Recomputes activeInHierarchy below `object` after SetActive or SetParent and runs the
    // OnEnable or OnDisable calls that follow from it.
    static void RefreshActive(GameObject& object);
    // Wakes and enables what may run in the tree, once its hold is released.
    static void ActivateTree(GameObject& root);
    // The same for everything a hold made: each created object whose parent was not made
    // with it starts a tree, in creation order.
    static void ActivateCreated(const std::vector<GameObject*>& created);
    // A template's before-awake step (injection) on every component of the tree in
    // hierarchy order, then of the other objects the hold made; each component gets it once.
    static void Prepare(GameObject* root, const std::vector<GameObject*>& created,
                        const std::function<void(Component&)>& beforeAwake);
    static void SetEnabled(Behaviour& behaviour, bool enabled);

    // Deferred destruction: marks at once, destroys in FramePhase::Destroy.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Immediate destruction of whole trees: OnDisable of all, then OnDestroy of all, then
    // the memory (kept until the destruction phase when a callback of theirs is running).
    static void DestroyNow(const std::vector<GameObject*>& roots);
    static void DestroyNow(Component& component);
    static void MarkDestroying(GameObject& object);

    static void StopRoutines(Behaviour& behaviour);

    // Calls one life-cycle operation of a component, logging an exception as an error.
    template <typename Fn>
    static void Invoke(Component& component, const char* what, Fn&& fn) {
        ++component.m_callDepth;
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(component, what, e.what());
        } catch (...) {
            LogException(component, what, "unknown exception");
        }
        --component.m_callDepth;
    }

private:
    static void CollectActivity(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    static void Release(GameObject& object);
    static void EnterObject(GameObject& object);
    static void LeaveObject(GameObject& object);
    static void Enter(Behaviour& behaviour);
    static void Disable(Behaviour& behaviour);
    static void LogException(const Component& component, const char* what, const char* message);
};

// Holds back Awake and OnEnable of every object created while it is alive (templates being
// instantiated, scenes being built), so the whole tree exists before any of it wakes.
// Holds nest; objects go to the innermost one.
class LifecycleHold {
public:
    explicit LifecycleHold(SceneManager& manager);
    ~LifecycleHold();
    LifecycleHold(const LifecycleHold&) = delete;
    LifecycleHold& operator=(const LifecycleHold&) = delete;

    void Note(GameObject& object);
    // The objects made so far that are still alive, in creation order.
    std::vector<GameObject*> Created() const;
    // Ends the hold and returns the objects it made that are still alive, in creation order.
    // They wake when ActivateTree reaches them and no outer hold covers them.
    std::vector<GameObject*> Release();
    // Ends the hold by destroying what it made (a builder failed halfway).
    void DiscardCreated();

private:
    SceneManager& m_manager;
    std::vector<std::pair<GameObject*, std::weak_ptr<const void>>> m_created;
    bool m_released = false;
};

}  // namespace varno::engine::detail
