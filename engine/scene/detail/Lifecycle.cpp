/*
 * Decides when Awake, OnEnable, OnDisable and OnDestroy run, and takes objects and components
 * apart. Activation and creation lead through EnterObject to Enter, deactivation through
 * LeaveObject to Disable; m_enableCalled pairs each OnEnable with one OnDisable. Destroy only
 * marks and queues, while DestroyNow runs the callbacks and then frees or buries the memory. User
 * code may destroy or switch objects during a callback, so state flags are set before the call and
 * lifetime tokens are checked after it. LifecycleHold keeps new objects from waking until it is
 * released.
 */
#include "engine/scene/detail/Lifecycle.h"

#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/BehaviourRunner.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/SceneData.h"

#include <algorithm>
#include <unordered_set>

namespace varno::engine::detail {
namespace {

// Callbacks can destroy any object or component; loops over them keep the lifetime token
// next to each pointer and skip what has gone meanwhile.
template <typename T>
using Tracked = std::vector<std::pair<T*, std::weak_ptr<const void>>>;

template <typename T>
Tracked<T> Track(const std::vector<T*>& items) {
    Tracked<T> tracked;
    tracked.reserve(items.size());
    for (T* item : items) tracked.emplace_back(item, item->LifetimeToken());
    return tracked;
}

Tracked<Behaviour> BehavioursOf(const GameObject& object) {
    Tracked<Behaviour> found;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* b = object.GetComponentAt(i).AsBehaviour()) found.emplace_back(b, b->LifetimeToken());
    return found;
}

}  // namespace

// A hold on any ancestor counts, so a child added under a held object waits as well. The walk up
// the chain comes last, as it is the costliest test.
bool Lifecycle::CanRun(const GameObject& object) {
    return object.m_activeInHierarchy && !object.m_destroying && object.m_lifetime && !Hierarchy::HeldInChain(object);
}

void Lifecycle::OnComponentAdded(Component& component) {
    ChangeStamp::TouchStructure();
    auto* behaviour = component.AsBehaviour();
    if (behaviour && CanRun(component.gameObject())) Enter(*behaviour);
}

// Runs Awake at most once and then OnEnable if the behaviour is enabled, so a disabled one still
// wakes. An Awake that calls SetEnabled(true) on itself gets its OnEnable there, and the
// m_enableCalled test keeps it from running again below.
void Lifecycle::Enter(Behaviour& b) {
    if (b.IsDestroying() || b.m_tearingDown || !b.m_lifetime) return;
    GameObject& object = b.gameObject();
    if (!b.m_awoken) {
        b.m_awoken = true;
        object.m_manager->m_runner->Register(b);
        Invoke(b, "Awake", [&] { b.Awake(); });
        // Awake may have destroyed b. Its memory is still readable, since a component destroyed
        // while its m_callDepth is above zero is buried and not freed, but its object must not be
        // touched.
        if (!b.m_lifetime) return;
    }
    if (b.m_enabled && !b.m_enableCalled && !b.IsDestroying() && CanRun(object)) {
        b.m_enableCalled = true;
        object.m_manager->m_runner->Enabled(b);
        Invoke(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void Lifecycle::Disable(Behaviour& b) {
    // Cleared before the callback, so an OnDisable that disables or destroys its own behaviour is
    // not called a second time.
    b.m_enableCalled = false;
    b.gameObject().m_manager->m_runner->Disabled(b);
    Invoke(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::EnterObject(GameObject& object) {
    for (auto& [b, token] : BehavioursOf(object)) {
        // The token test must come first: destroying the object resets its components' tokens, so
        // `object` may be read only while one of them is alive.
        if (token.expired()) continue;
        if (!CanRun(object)) return;  // a callback deactivated or destroyed it
        Enter(*b);
    }
}

void Lifecycle::LeaveObject(GameObject& object) {
    for (auto& [b, token] : BehavioursOf(object)) {
        if (token.expired()) continue;
        if (b->m_enableCalled) Disable(*b);
        // Routines stop even if the behaviour was already disabled; SetEnabled goes through
        // Disable alone and does not stop them. OnDisable may have destroyed b, hence the second
        // test.
        if (!token.expired()) StopRoutines(*b);
    }
}

void Lifecycle::StopRoutines(Behaviour& b) {
    if (b.m_hasRoutines && b.m_gameObject) b.m_gameObject->m_manager->m_routines.StopAll(b.LifetimeToken());
}

void Lifecycle::CollectActivity(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
    bool active = object.m_activeSelf && parentActive;
    if (active == object.m_activeInHierarchy) return;  // then nothing below changes either
    object.m_activeInHierarchy = active;
    changed.push_back(&object);
    for (auto& child : object.transform().m_children) CollectActivity(*child, active, changed);
}

void Lifecycle::RefreshActive(GameObject& object) {
    Transform* parent = object.transform().parent();
    bool parentActive = parent ? parent->gameObject().m_activeInHierarchy : true;
    std::vector<GameObject*> changed;
    // All flags in the subtree are settled before the first callback, so user code sees it already
    // switched.
    CollectActivity(object, parentActive, changed);
    if (changed.empty()) return;
    ChangeStamp::TouchStructure();
    // One flag serves the whole list: a child changes only along with its parent, and in the same
    // direction. Below, each object is tested again because an earlier callback may have switched
    // it back.
    bool becameActive = object.m_activeInHierarchy;
    for (auto& [go, token] : Track(changed)) {
        if (token.expired()) continue;
        if (becameActive) {
            if (CanRun(*go)) EnterObject(*go);
        } else if (!go->m_activeInHierarchy) {
            LeaveObject(*go);
        }
    }
}

void Lifecycle::ActivateTree(GameObject& root) {
    std::vector<GameObject*> objects;
    Hierarchy::PreOrder(root, objects);
    for (auto& [go, token] : Track(objects))
        if (!token.expired() && CanRun(*go)) EnterObject(*go);
}

void Lifecycle::ActivateCreated(const std::vector<GameObject*>& created) {
    std::unordered_set<const GameObject*> made(created.begin(), created.end());
    std::vector<GameObject*> starts;
    for (GameObject* go : created) {
        Transform* parent = go->transform().parent();
        // If the hold made A, its child B, and C under an older object, only A and C start;
        // ActivateTree reaches B through A.
        if (!parent || !made.count(&parent->gameObject())) starts.push_back(go);
    }
    for (auto& [go, token] : Track(starts))
        if (!token.expired()) ActivateTree(*go);
}

void Lifecycle::Prepare(GameObject* root, const std::vector<GameObject*>& created,
                        const std::function<void(Component&)>& beforeAwake) {
    if (!beforeAwake) return;
    std::vector<GameObject*> order;
    if (root) Hierarchy::PreOrder(*root, order);
    // The tree under root comes first, then whatever else was created, with `seen` dropping
    // repeats: for root R with child X and created {X, Y}, the order is R, X, Y.
    std::unordered_set<const GameObject*> seen(order.begin(), order.end());
    for (GameObject* go : created) {
        if (seen.count(go)) continue;
        std::vector<GameObject*> tree;
        Hierarchy::PreOrder(*go, tree);
        for (GameObject* t : tree)
            if (seen.insert(t).second) order.push_back(t);
    }
    for (auto& [go, token] : Track(order)) {
        if (token.expired()) continue;
        std::vector<Component*> components;
        for (auto& c : go->m_components) components.push_back(c.get());
        for (auto& [c, ctoken] : Track(components)) {
            if (ctoken.expired() || c->m_prepared) continue;
            // Set before the call, so a nested Prepare started by the step skips this component; a
            // step that throws is logged and not repeated.
            c->m_prepared = true;
            Invoke(*c, "before-awake step", [&, component = c] { beforeAwake(*component); });
        }
    }
}

void Lifecycle::SetEnabled(Behaviour& b, bool enabled) {
    if (b.m_enabled == enabled) return;
    b.m_enabled = enabled;
    ChangeStamp::TouchStructure();
    if (!b.m_gameObject || !b.m_lifetime) return;
    if (enabled) {
        // A behaviour that has not woken is left to Enter, which reads m_enabled after Awake.
        if (b.m_awoken && !b.m_enableCalled && !b.IsDestroying() && CanRun(*b.m_gameObject)) {
            b.m_enableCalled = true;
            b.m_gameObject->m_manager->m_runner->Enabled(b);
            Invoke(b, "OnEnable", [&] { b.OnEnable(); });
        }
    } else if (b.m_enableCalled) {
        Disable(b);
    }
}

void Lifecycle::MarkDestroying(GameObject& object) {
    ChangeStamp::TouchStructure();
    object.m_destroying = true;
    for (auto& child : object.transform().m_children) MarkDestroying(*child);
}

void Lifecycle::Destroy(GameObject& object) {
    if (!object.m_lifetime || object.m_destroying || object.m_tearingDown) return;
    MarkDestroying(object);
    object.m_manager->QueueDestroy(object);
}

void Lifecycle::Destroy(Component& component) {
    if (!component.m_lifetime || component.IsDestroying() || component.m_tearingDown) return;
    // The Transform owns the child objects, so removing it alone would take them along.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead", component.name());
        return;
    }
    component.m_destroying = true;
    ChangeStamp::TouchStructure();
    component.gameObject().m_manager->QueueDestroy(component);
}

void Lifecycle::DestroyNow(const std::vector<GameObject*>& roots) {
    // Everything in the trees, parents first; a tree already being torn down is left to
    // the call that started it.
    std::vector<GameObject*> all;
    std::vector<std::shared_ptr<SceneData>> scenes;  // kept while callbacks run
    for (GameObject* root : roots) {
        // Roots may overlap: given a parent and then its child, the parent's tree marks the child
        // and the child's own entry is skipped.
        if (!root->m_lifetime || root->m_tearingDown) continue;
        if (root->m_scene) scenes.push_back(root->m_scene->shared_from_this());
        std::vector<GameObject*> tree;
        Hierarchy::PreOrder(*root, tree);
        for (GameObject* go : tree) {
            if (go->m_tearingDown) continue;
            go->m_tearingDown = true;
            go->m_destroying = true;
            all.push_back(go);
        }
    }
    if (all.empty()) return;
    ChangeStamp::TouchStructure();
    auto tracked = Track(all);

    for (auto& [go, token] : tracked) {
        if (token.expired()) continue;
        for (auto& [b, btoken] : BehavioursOf(*go))
            if (!btoken.expired() && b->m_enableCalled) Disable(*b);
    }
    for (auto& [go, token] : tracked) {
        if (token.expired()) continue;
        for (auto& [b, btoken] : BehavioursOf(*go)) {
            // Only a behaviour that woke gets OnDestroy, and the flag keeps a nested destruction
            // from calling it again.
            if (btoken.expired() || !b->m_awoken || b->m_destroyCalled) continue;
            b->m_destroyCalled = true;
            Invoke(*b, "OnDestroy", [behaviour = b] { behaviour->OnDestroy(); });
        }
    }
    // Released last first, so each object leaves the end of its parent's (or scene's) list;
    // what callbacks added under an object goes with it.
    for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
        if (!it->second.expired()) Release(*it->first);
}

// Takes one object and all beneath it out of use without further life-cycle callbacks. The tree is
// collected afresh, because callbacks may have attached objects since DestroyNow listed it.
// Resetting the tokens makes loops further up the call stack skip these objects.
void Lifecycle::Release(GameObject& object) {
    SceneManager& manager = *object.m_manager;
    std::vector<GameObject*> tree;
    Hierarchy::PreOrder(object, tree);
    std::vector<std::weak_ptr<const void>> routineOwners;
    bool busy = false;
    for (GameObject* go : tree) {
        go->m_tearingDown = true;
        go->m_destroying = true;
        for (auto& c : go->m_components) {
            if (auto* b = c->AsBehaviour()) {
                manager.m_runner->Unregister(*b);
                // Copied before m_lifetime is reset below; a weak pointer made afterwards would be
                // empty and identify no owner.
                if (b->m_hasRoutines) routineOwners.push_back(b->m_lifetime);
            }
            // One running callback anywhere in the tree keeps all of it, as the whole tree hangs
            // on a single owning pointer below.
            busy = busy || c->m_callDepth > 0;
            c->m_tearingDown = true;
            c->m_lifetime.reset();
        }
        go->m_lifetime.reset();
    }
    std::unique_ptr<GameObject> owned = Hierarchy::Detach(object);
    // A callback still running on one of them (kept below) must not reach an unloaded scene.
    for (GameObject* go : tree) go->m_scene = nullptr;
    // Routine frames go before the objects their code refers to.
    for (auto& owner : routineOwners) manager.m_routines.StopAll(owner);
    if (busy)
        manager.Bury(std::move(owned));
    else
        owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
    if (!component.m_lifetime || component.m_tearingDown) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead", component.name());
        return;
    }
    std::weak_ptr<const void> token = component.m_lifetime;
    component.m_tearingDown = true;
    component.m_destroying = true;
    auto* b = component.AsBehaviour();
    if (b) {
        if (b->m_enableCalled) Disable(*b);
        if (!token.expired() && b->m_awoken && !b->m_destroyCalled) {
            b->m_destroyCalled = true;
            Invoke(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    if (token.expired()) return;  // its object went meanwhile, and the component with it
    GameObject& object = component.gameObject();
    SceneManager& manager = *object.m_manager;
    bool hasRoutines = b && b->m_hasRoutines;
    if (b) manager.m_runner->Unregister(*b);
    component.m_lifetime.reset();
    auto& list = object.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    object.ForgetLookups();
    ChangeStamp::TouchStructure();
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    if (hasRoutines) manager.m_routines.StopAll(token);
    // A behaviour that destroys itself in OnEnable has depth 1 here: OnDisable and OnDestroy
    // raised it to 2 and brought it back. Freeing it now would pull the object from under the
    // running call.
    if (owned->m_callDepth > 0)
        manager.Bury(std::move(owned));
    else
        owned.reset();
}

void Lifecycle::LogException(const Component& component, const char* what, const char* message) {
    // The callback may have destroyed its own component, so the object's name is read only while
    // the token stands.
    if (component.m_lifetime && component.m_gameObject)
        Log::Error("Exception in {} of {} on '{}': {}", what, TypeName(component), component.m_gameObject->name(),
                   message);
    else
        Log::Error("Exception in {} of {}: {}", what, TypeName(component), message);
}

// --- LifecycleHold ---

LifecycleHold::LifecycleHold(SceneManager& manager) : m_manager(manager) { m_manager.m_holds.push_back(this); }

// Lifts the hold but wakes nothing: the returned list is dropped, so a caller that wants its
// objects awake has to release and activate them itself.
LifecycleHold::~LifecycleHold() { Release(); }

void LifecycleHold::Note(GameObject& object) {
    object.m_held = true;
    m_created.emplace_back(&object, object.LifetimeToken());
}

std::vector<GameObject*> LifecycleHold::Created() const {
    std::vector<GameObject*> alive;
    for (auto& [go, token] : m_created)
        if (!token.expired()) alive.push_back(go);
    return alive;
}

std::vector<GameObject*> LifecycleHold::Release() {
    // After an explicit release, the later one from the destructor does nothing.
    if (m_released) return {};
    m_released = true;
    auto& holds = m_manager.m_holds;
    if (auto it = std::find(holds.rbegin(), holds.rend(), this); it != holds.rend()) holds.erase(std::next(it).base());
    std::vector<GameObject*> alive = Created();
    for (GameObject* go : alive) go->m_held = false;
    return alive;
}

void LifecycleHold::DiscardCreated() {
    // Nothing it made has woken, so this runs no callbacks of theirs.
    Lifecycle::DestroyNow(Release());
}

}  // namespace varno::engine::detail
