/*
 * Runs the fixed-step simulation and keeps the bookkeeping that lets still colliders cost little.
 * Joining, leaving and pose changes touch only lists, links and a pending list of slots; the next
 * step turns that list into fresh proxies, places each in the tree or among the moving ones,
 * collects candidate pairs, lets the solver move the bodies and then reports triggers. The phases
 * of a step share m_proxies, addressed by slot, and m_moving, addressed by a body's stepIndex, so
 * their order matters. Slots are recycled while ids only grow, which is why ordering goes by id.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/debug/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCollision.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {
namespace {

// Rejects a box with a NaN or infinite coordinate, which RefreshProxy then keeps out of the tree.
bool IsFinite(const Aabb& box) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i])) return false;
    return true;
}

// Lists kept in ascending id order lose an item by binary search.
template <typename T, typename IdOf>
void EraseById(std::vector<T*>& list, T& item, IdOf idOf) {
    auto it = std::lower_bound(list.begin(), list.end(), idOf(item),
                               [&](const T* x, std::uint32_t id) { return idOf(*x) < id; });
    // The search only finds where the id belongs, so the pointer is compared too: an item that is
    // not in the list leaves it unchanged.
    if (it != list.end() && *it == &item) list.erase(it);
}

// A step's time left in the accumulator below this counts as a whole step: frame lengths
// such as 1/60 s never add up exactly.
constexpr double kAccumulatorTolerance = 1e-6;

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine) {
    // The scene manager must outlive the world: its teardown disables the colliders, which
    // then find the world gone (their links are cut below) instead of a dangling one.
    engine.Get<SceneManager>();
    // The hook captures this, so the destructor disposes of it before taking anything else apart.
    m_hook = engine.Loop().AddScopedHook(FramePhase::Physics, "physics", [this] { OnFrame(); });
}

// Detaches everything that still points here. Colliders and bodies may outlive the world, and a
// null link is what tells Rigidbody::OnDisable that there is nothing left to leave.
PhysicsWorld::~PhysicsWorld() {
    m_hook.Dispose();
    m_triggers.Clear();
    for (Collider* c : m_colliders) {
        c->transform().RemovePoseWatcher(*this);
        c->m_link.world = nullptr;
        c->m_link.slot = -1;
    }
    for (Rigidbody* b : m_bodies) b->m_link.world = nullptr;
}

// --- membership ---

void PhysicsWorld::Add(Collider& collider) {
    // A collider already in a world is ignored, so a second call cannot give it two slots.
    if (collider.m_link.world) return;
    collider.m_link.world = this;
    // Ids are handed out in rising order, so push_back keeps m_colliders sorted as EraseById
    // needs.
    collider.m_link.id = ++m_nextColliderId;
    m_colliders.push_back(&collider);
    int slot;
    if (m_freeSlots.empty()) {
        slot = static_cast<int>(m_proxies.size());
        m_proxies.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        // A reused slot starts from a blank proxy, so nothing of its former collider carries over.
        m_proxies[static_cast<std::size_t>(slot)] = detail::ColliderProxy{};
    }
    collider.m_link.slot = slot;
    auto& p = m_proxies[static_cast<std::size_t>(slot)];
    p.collider = &collider;
    p.id = collider.m_link.id;
    collider.transform().AddPoseWatcher(*this);
    // Needs the link and the proxy filled in first: RelinkObject picks colliders by their link and
    // writes into their proxies.
    RelinkObject(collider.transform());
    MarkPending(slot);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_link.world != this) return;
    EraseById(m_colliders, collider, [](const Collider& c) { return c.m_link.id; });
    collider.transform().RemovePoseWatcher(*this);
    const int slot = collider.m_link.slot;
    auto& p = m_proxies[static_cast<std::size_t>(slot)];
    if (p.leaf >= 0) m_tree.Remove(p.leaf);
    // The slot has to leave m_carried before the proxy is blanked, because Refresh dereferences
    // p.body for each entry of that list.
    if (p.body) std::erase(m_carried, slot);
    p = detail::ColliderProxy{};  // stale entries in the pending list find it not pending
    m_freeSlots.push_back(slot);
    collider.m_link.world = nullptr;
    collider.m_link.slot = -1;
    // The link is already cut, so the rebuilt chain skips this collider and joins its neighbours.
    RelinkObject(collider.transform());
    // Comes last because the other side hears its exits from inside this call; by then the lists,
    // the tree and the chain no longer hold the collider.
    m_triggers.Remove(collider);
}

// Threads the object's colliders in this world into a list through nextOnObject, with the first
// slot as the Transform's watch key. Colliders in slots 4, 7 and 2, in component order, give key 4
// and the links 4 to 7, 7 to 2 and 2 to -1.
void PhysicsWorld::RelinkObject(Transform& transform) {
    // Only when a collider joins or leaves: a move then walks the chain, not the components.
    const GameObject& object = transform.gameObject();
    int* next = nullptr;
    int head = -1;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* c = dynamic_cast<Collider*>(&object.GetComponentAt(i));
        if (!c || c->m_link.world != this) continue;
        if (next) *next = c->m_link.slot;
        else head = c->m_link.slot;
        next = &m_proxies[static_cast<std::size_t>(c->m_link.slot)].nextOnObject;
    }
    if (next) *next = -1;
    if (head >= 0) transform.SetPoseWatchKey(head);
}

// The flag keeps a slot from being queued twice, so many changes between two steps cost one
// refresh.
void PhysicsWorld::MarkPending(int slot) {
    auto& p = m_proxies[static_cast<std::size_t>(slot)];
    if (p.pending) return;
    p.pending = true;
    m_pending.push_back(slot);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.m_link.world == this) MarkPending(collider.m_link.slot);
}

// Only marks the chained slots; shapes and bounds are worked out when the next step refreshes
// them.
void PhysicsWorld::OnPoseChanged(Transform& transform) {
    for (int slot = transform.poseWatchKey(); slot >= 0; slot = m_proxies[static_cast<std::size_t>(slot)].nextOnObject)
        MarkPending(slot);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.m_link.world) return;
    body.m_link.world = this;
    body.m_link.id = ++m_nextBodyId;
    body.m_link.stepIndex = -1;
    m_bodies.push_back(&body);
    m_bodyIndexDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.m_link.world != this) return;
    EraseById(m_bodies, body, [](const Rigidbody& b) { return b.m_link.id; });
    body.m_link.world = nullptr;
    body.m_link.stepIndex = -1;
    // Makes the next step rebuild the index, whose new generation forces every collider to look up
    // its carrying body again. That replaces proxy pointers to this body before they are read.
    m_bodyIndexDirty = true;
}

void PhysicsWorld::RefreshBodyIndex() {
    if (!m_bodyIndexDirty) return;
    m_bodyIndex.clear();
    for (Rigidbody* b : m_bodies) m_bodyIndex.emplace_back(&b->gameObject(), b);
    // Stable: of two bodies on one object the one that joined first carries the colliders.
    std::stable_sort(m_bodyIndex.begin(), m_bodyIndex.end(),
                     [](const auto& a, const auto& b) { return std::less<const GameObject*>()(a.first, b.first); });
    m_bodyIndexDirty = false;
    ++m_bodyIndexGeneration;
}

// Finds the nearest body by walking from the object itself up through its parents. A body being
// destroyed is passed over, so a second body on the same object or one further up can take its
// place. Reads m_bodyIndex as it stands, so RefreshBodyIndex has to run first.
Rigidbody* PhysicsWorld::BodyCarrying(const GameObject& object) const {
    if (m_bodyIndex.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject* go = &t->gameObject();
        auto it = std::lower_bound(
            m_bodyIndex.begin(), m_bodyIndex.end(), go,
            [](const auto& entry, const GameObject* g) { return std::less<const GameObject*>()(entry.first, g); });
        for (; it != m_bodyIndex.end() && it->first == go; ++it)
            if (!it->second->IsDestroying()) return it->second;
    }
    return nullptr;
}

// --- stepping ---

void PhysicsWorld::OnFrame() {
    if (!m_settings.autoSimulation()) return;
    const double fixed = m_settings.fixedDeltaTime();
    m_accumulator += m_engine.Time().deltaTime;
    int steps = 0;
    while (m_accumulator + kAccumulatorTolerance >= fixed) {
        if (steps == m_settings.maxStepsPerFrame()) {
            // At the step limit the backlog of whole steps is dropped and only the fraction kept,
            // so a slow frame does not burden the following ones. With a limit of 3 and 0.11 s
            // accumulated, three steps leave 0.05 s, cut here to 0.01 s.
            m_accumulator = std::fmod(m_accumulator, fixed);
            break;
        }
        Step(static_cast<float>(fixed));
        // The tolerance can let a step run slightly early, which would leave a tiny negative
        // remainder without the clamp.
        m_accumulator = std::max(0.0, m_accumulator - fixed);
        ++steps;
    }
}

void PhysicsWorld::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Physics step of {} s refused: a step needs a positive length", seconds);
        return;
    }
    Step(seconds);
}

void PhysicsWorld::Step(float dt) {
    if (m_stepping) {
        Log::Error("Physics step refused: a step is already running (called from a trigger callback?)");
        return;
    }
    m_stepping = true;
    // Clears the flag on every way out, including an exception, which would otherwise block all
    // later steps.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_stepping};

    // Proxies stamped in earlier steps stop counting as active at once, with no pass to clear
    // them.
    ++m_stepSerial;
    RefreshBodyIndex();
    // Must precede Refresh, which reads each body's stepIndex to tell moving colliders from still
    // ones. Integrate comes before it too, so the swept boxes are built from the velocities it
    // leaves.
    BuildMovingBodies();
    detail::BodySolver::Integrate(m_moving, m_settings.gravity(), dt);
    Refresh(dt);
    CollectPairs();
    m_solver.Move(m_moving, m_proxies, m_movingProxyIndex, m_solidPairs, dt);
    // Counted before the triggers are reported, so a callback reading stepCount sees the running
    // step included.
    ++m_stepCount;
    ReportTriggers();
}

// Gives each simulated body its index in m_moving; kinematic bodies and those being destroyed keep
// -1, and their colliders are treated as still. Following m_bodies puts the entries in joining
// order.
void PhysicsWorld::BuildMovingBodies() {
    m_moving.clear();
    for (Rigidbody* b : m_bodies) {
        b->m_link.stepIndex = -1;
        if (b->isKinematic() || b->IsDestroying()) continue;
        b->m_link.stepIndex = static_cast<int>(m_moving.size());
        m_moving.push_back(detail::MovingBody{b, b->m_link.id, 1.0f / b->mass(), 0, 0});
    }
}

void PhysicsWorld::Refresh(float dt) {
    // What the pose notifications do not cover (a collider or body being destroyed, a layer,
    // the carrying body, the collision matrix) moves the structure stamp, the body index or
    // the matrix generation: then every collider is looked at again, which is rare.
    const bool matrixChanged = m_matrixGeneration != m_settings.matrixGeneration();
    m_matrixGeneration = m_settings.matrixGeneration();
    const std::uint64_t structure = ChangeStamp::Structure();
    const bool recheckAll = matrixChanged || structure != m_structureStamp || m_seenBodyGeneration != m_bodyIndexGeneration;
    m_structureStamp = structure;
    m_seenBodyGeneration = m_bodyIndexGeneration;
    if (recheckAll)
        for (Collider* c : m_colliders) MarkPending(c->m_link.slot);

    m_active.clear();
    for (std::size_t k = 0; k < m_pending.size(); ++k) {
        const int slot = m_pending[k];
        auto& p = m_proxies[static_cast<std::size_t>(slot)];
        // A slot freed and reused since the last step can be listed twice; the first entry
        // refreshes it and the second finds the flag cleared.
        if (!p.pending) continue;
        p.pending = false;
        RefreshProxy(slot, recheckAll);
        // A new matrix can change which pairs count although no proxy differs, so every slot is
        // activated.
        if (matrixChanged) Activate(slot);
    }
    m_pending.clear();

    // Colliders on bodies: those on moving bodies are looked at every step, those whose body
    // stopped or started moving change their place.
    if (!m_carriedSorted) {
        std::sort(m_carried.begin(), m_carried.end(), [this](int a, int b) {
            return m_proxies[static_cast<std::size_t>(a)].id < m_proxies[static_cast<std::size_t>(b)].id;
        });
        m_carriedSorted = true;
    }
    m_movingSlots.clear();
    for (int slot : m_carried) {
        auto& p = m_proxies[static_cast<std::size_t>(slot)];
        const bool wasMoving = p.movingBody >= 0;
        const int moving = p.body->m_link.stepIndex;
        if (moving < 0 && !wasMoving) continue;
        // Passing false leaves m_carried untouched while it is being walked: a carried slot
        // already has its object set, so RefreshProxy skips the body lookup.
        if (moving >= 0 || p.activeStep != m_stepSerial) RefreshProxy(slot, false);
        if (moving < 0) {
            Activate(slot);  // now still: tested from its place in the tree
            continue;
        }
        if (p.excluded) continue;
        // Cover the whole path of the step, plus room for turning and for being pushed out.
        Vector3 travel = p.body->velocity() * dt;
        p.sweep = p.bounds;
        p.sweep.Encapsulate(p.bounds.Translated(travel));
        Vector3 e = p.bounds.extents();
        // The margin grows with the collider: with a largest extent of 0.5 it is 0.01 + 0.125 =
        // 0.135.
        p.sweep = p.sweep.Expanded(0.01f + 0.25f * std::max({e.x, e.y, e.z}));
        p.activeStep = m_stepSerial;
        m_movingSlots.push_back(slot);
    }
    GroupMovingProxies();
}

// Brings one proxy up to date with its collider, body and Transform, and moves it into or out of
// the tree. Notes on the way whether anything that affects contacts differs, and activates a still
// collider only then.
void PhysicsWorld::RefreshProxy(int slot, bool recheckAll) {
    auto& p = m_proxies[static_cast<std::size_t>(slot)];
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    bool changed = false;
    const Vector3 before = p.bounds.center();
    if (!p.hasShape || p.shapeVersion != t.worldVersion() || p.shapeRevision != c.m_shapeRevision) {
        ColliderShape shape = c.WorldShape();
        p.shapeVersion = t.worldVersion();  // read after WorldShape made it current
        p.shapeRevision = c.m_shapeRevision;
        // Compares the shapes themselves, so a Transform that moved and came back to the same
        // place does not cause its pairs to be tested again.
        changed = !p.hasShape || !(shape == p.shape);
        p.shape = shape;
        p.bounds = BoundsOf(p.shape);
        p.hasShape = true;
    }
    if (recheckAll || !p.object) {
        Rigidbody* body = BodyCarrying(c.gameObject());
        if (body != p.body) {
            if (p.body) std::erase(m_carried, slot);
            if (body) {
                m_carried.push_back(slot);
                m_carriedSorted = false;
            }
            p.body = body;
            p.movingBody = -1;
            changed = true;
        }
    }
    const GameObject& object = c.gameObject();
    const int layer = object.layer();
    const bool trigger = c.isTrigger();
    changed = changed || layer != p.layer || trigger != p.trigger || &object != p.object;
    p.object = &object;
    p.layer = layer;
    p.trigger = trigger;
    p.friction = c.friction();
    const int moving = p.body ? p.body->m_link.stepIndex : -1;
    // Only the switch between moving and still counts; the index itself may shift when other
    // bodies come or go.
    changed = changed || (moving >= 0) != (p.movingBody >= 0);
    p.movingBody = moving;
    // A broken Transform must not poison the tree; a collider being destroyed takes no part.
    const bool excluded = c.IsDestroying() || !IsFinite(p.bounds);
    changed = changed || excluded != p.excluded;
    p.excluded = excluded;

    // Colliders on moving bodies stay out of the tree and are tested through m_movingSlots
    // instead, which avoids updating it for them at every step.
    const bool inTree = !excluded && moving < 0;
    if (!inTree) {
        if (p.leaf >= 0) m_tree.Remove(p.leaf);
        p.leaf = -1;
    } else if (p.leaf < 0) {
        p.leaf = m_tree.Insert(p.bounds, slot);
    } else {
        m_tree.Update(p.leaf, p.bounds, p.bounds.center() - before);
    }
    p.sweep = p.bounds;
    if (changed && moving < 0) Activate(slot);
}

// Stamps a slot at most once per step, so it cannot enter m_active twice. A slot on a moving body
// is stamped but not listed, as its pairs are tested anyway.
void PhysicsWorld::Activate(int slot) {
    auto& p = m_proxies[static_cast<std::size_t>(slot)];
    if (p.activeStep == m_stepSerial) return;
    p.activeStep = m_stepSerial;
    if (p.movingBody < 0) m_active.push_back(slot);
}

void PhysicsWorld::GroupMovingProxies() {
    // Each moving body's proxies, grouped: counts, then starts, then fill.
    for (auto& m : m_moving) m.proxyCount = 0;
    for (int slot : m_movingSlots) ++m_moving[static_cast<std::size_t>(m_proxies[static_cast<std::size_t>(slot)].movingBody)].proxyCount;
    std::size_t start = 0;
    for (auto& m : m_moving) {
        m.firstProxy = start;
        start += m.proxyCount;
        // Reset to serve as the fill position below, where it climbs back to the full count. Slots
        // 5, 8 and 3 on bodies 0, 1 and 0 give starts 0 and 2 and the index 5, 3, 8.
        m.proxyCount = 0;
    }
    m_movingProxyIndex.resize(m_movingSlots.size());
    for (int slot : m_movingSlots) {
        auto& m = m_moving[static_cast<std::size_t>(m_proxies[static_cast<std::size_t>(slot)].movingBody)];
        m_movingProxyIndex[m.firstProxy + m.proxyCount++] = slot;
    }
}

// Filters a candidate pair and files it as a trigger pair or a solid one. A pair with a trigger
// never reaches the solver, and two still solids produce nothing.
void PhysicsWorld::ConsiderPair(int i, int j) {
    const auto& a = m_proxies[static_cast<std::size_t>(i)];
    const auto& b = m_proxies[static_cast<std::size_t>(j)];
    if (!a.sweep.Intersects(b.sweep)) return;
    if (a.object == b.object || (a.body && a.body == b.body)) return;
    if (!m_settings.LayersInteract(a.layer, b.layer)) return;
    if (a.trigger || b.trigger) {
        m_triggerPairs.emplace_back(i, j);
        return;
    }
    if (a.movingBody >= 0) m_solidPairs.push_back({a.movingBody, i, j});
    // When both sides move, the pair is stored twice, once from each body's point of view.
    if (b.movingBody >= 0) m_solidPairs.push_back({b.movingBody, j, i});
}

void PhysicsWorld::CollectPairs() {
    m_solidPairs.clear();
    m_triggerPairs.clear();
    // Moving colliders against the tree and against each other.
    for (std::size_t n = 0; n < m_movingSlots.size(); ++n) {
        const int i = m_movingSlots[n];
        const Aabb sweep = m_proxies[static_cast<std::size_t>(i)].sweep;
        m_tree.Query(sweep, [&](int j) { ConsiderPair(i, j); });
        // Starting at n + 1 meets each pair of moving colliders once. They are not in the tree, so
        // the query above cannot return them.
        for (std::size_t k = n + 1; k < m_movingSlots.size(); ++k) ConsiderPair(i, m_movingSlots[k]);
    }
    // Changed colliders in the tree against the tree; a pair of two changed ones once.
    for (int i : m_active) {
        const auto& a = m_proxies[static_cast<std::size_t>(i)];
        if (a.excluded) continue;
        m_tree.Query(a.sweep, [&](int j) {
            if (j == i) return;
            const auto& b = m_proxies[static_cast<std::size_t>(j)];
            // Of two active colliders the one with the lower id keeps the pair: with ids 3 and 7,
            // the query from 7 skips 3 and the query from 3 takes 7.
            if (b.activeStep == m_stepSerial && b.id < a.id) return;
            ConsiderPair(i, j);
        });
    }
    // Sorting by body and then by ids makes the solver's input independent of tree layout and slot
    // reuse.
    std::sort(m_solidPairs.begin(), m_solidPairs.end(), [this](const detail::SolidPair& x, const detail::SolidPair& y) {
        if (x.movingBody != y.movingBody) return x.movingBody < y.movingBody;
        std::uint32_t xs = m_proxies[static_cast<std::size_t>(x.self)].id;
        std::uint32_t ys = m_proxies[static_cast<std::size_t>(y.self)].id;
        if (xs != ys) return xs < ys;
        return m_proxies[static_cast<std::size_t>(x.other)].id < m_proxies[static_cast<std::size_t>(y.other)].id;
    });
}

void PhysicsWorld::ReportTriggers() {
    m_triggers.BeginStep();
    for (auto [i, j] : m_triggerPairs) {
        auto& a = m_proxies[static_cast<std::size_t>(i)];
        auto& b = m_proxies[static_cast<std::size_t>(j)];
        // Candidates were chosen by their sweep boxes, which are larger than the colliders, so the
        // actual bounds and then the shapes decide. The cheap box test comes first.
        if (a.bounds.Intersects(b.bounds) && Overlaps(a.shape, b.shape))
            m_triggers.AddOverlap(*a.collider, a.id, i, *b.collider, b.id, j);
    }
    // Contacts of pairs that were not tested again stand. From here on callbacks run:
    // nothing below may use the proxies.
    m_triggers.EndStep(m_proxies, m_stepSerial);
}

}  // namespace varno::engine
