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
    m_hook = engine.Loop().AddScopedHook(FramePhase::Physics, "physics", [this] { OnFrame(); });
}

PhysicsWorld::~PhysicsWorld() {
    m_hook.Dispose();
    m_triggers.Clear();
    for (Collider* c : m_colliders) c->m_link.world = nullptr;
    for (Rigidbody* b : m_bodies) b->m_link.world = nullptr;
}

// --- membership ---

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_link.world) return;
    collider.m_link.world = this;
    collider.m_link.id = ++m_nextColliderId;
    collider.m_link.hasLast = false;
    m_colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_link.world != this) return;
    EraseById(m_colliders, collider, [](const Collider& c) { return c.m_link.id; });
    collider.m_link.world = nullptr;
    m_triggers.Remove(collider);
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
            m_accumulator = std::fmod(m_accumulator, fixed);
            break;
        }
        Step(static_cast<float>(fixed));
        m_accumulator = std::max(0.0, m_accumulator - fixed);
        ++steps;
    }
}

void PhysicsWorld::Simulate(float seconds) {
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
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_stepping};

    RefreshBodyIndex();
    BuildMovingBodies();
    detail::BodySolver::Integrate(m_moving, m_settings.gravity(), dt);
    BuildProxies(dt);
    CollectPairs();
    m_solver.Move(m_moving, m_proxies, m_movingProxyIndex, m_solidPairs, dt);
    ++m_stepCount;
    ReportTriggers();
}

void PhysicsWorld::BuildMovingBodies() {
    m_moving.clear();
    for (Rigidbody* b : m_bodies) {
        b->m_link.stepIndex = -1;
        if (b->isKinematic() || b->IsDestroying()) continue;
        b->m_link.stepIndex = static_cast<int>(m_moving.size());
        m_moving.push_back(detail::MovingBody{b, b->m_link.id, 1.0f / b->mass(), 0, 0});
    }
}

void PhysicsWorld::BuildProxies(float dt) {
    m_proxies.clear();
    bool sameMatrix = m_matrixGeneration == m_settings.matrixGeneration();
    m_matrixGeneration = m_settings.matrixGeneration();
    for (Collider* c : m_colliders) {
        if (c->IsDestroying()) continue;
        detail::ColliderProxy p;
        auto& link = c->m_link;
        // Most colliders never move: their shape and carrier are kept from the last step
        // while neither their Transform, their settings nor the hierarchy changed.
        const Transform& t = c->transform();
        if (!link.hasShape || link.shapeTransformVersion != t.worldVersion() ||
            link.shapeRevision != c->m_shapeRevision) {
            link.shape = c->WorldShape();
            link.bounds = BoundsOf(link.shape);
            link.shapeTransformVersion = t.worldVersion();  // read after WorldShape made it current
            link.shapeRevision = c->m_shapeRevision;
            link.hasShape = true;
        }
        p.shape = link.shape;
        p.bounds = link.bounds;
        if (!IsFinite(p.bounds)) continue;  // a broken Transform must not poison the sort
        p.collider = c;
        p.id = link.id;
        const std::uint64_t stamp = ChangeStamp::Structure();
        if (!link.hasBody || link.bodyIndexGeneration != m_bodyIndexGeneration || link.bodyStamp != stamp) {
            link.body = BodyCarrying(c->gameObject());
            link.bodyIndexGeneration = m_bodyIndexGeneration;
            link.bodyStamp = stamp;
            link.hasBody = true;
        }
        p.body = link.body;
        p.movingBody = p.body ? p.body->m_link.stepIndex : -1;
        p.object = &c->gameObject();
        p.layer = p.object->layer();
        p.friction = c->friction();
        p.trigger = c->isTrigger();
        const auto& last = c->m_link;
        p.unchanged = sameMatrix && last.hasLast && p.movingBody < 0 && last.lastLayer == p.layer &&
                      last.lastTrigger == p.trigger && last.lastBody == p.body && last.lastShape == p.shape;
        p.sweep = p.bounds;
        if (p.movingBody >= 0) {
            // Cover the whole path of the step, plus room for turning and for being pushed out.
            Vector3 travel = p.body->velocity() * dt;
            p.sweep.Encapsulate(p.bounds.Translated(travel));
            Vector3 e = p.bounds.extents();
            p.sweep = p.sweep.Expanded(0.01f + 0.25f * std::max({e.x, e.y, e.z}));
        }
        m_proxies.push_back(p);
    }

    // Each moving body's proxies, grouped: counts, then starts, then fill.
    for (auto& m : m_moving) m.proxyCount = 0;
    std::size_t total = 0;
    for (const auto& p : m_proxies)
        if (p.movingBody >= 0) {
            ++m_moving[static_cast<std::size_t>(p.movingBody)].proxyCount;
            ++total;
        }
    std::size_t start = 0;
    for (auto& m : m_moving) {
        m.firstProxy = start;
        start += m.proxyCount;
        m.proxyCount = 0;
    }
    m_movingProxyIndex.resize(total);
    for (std::size_t i = 0; i < m_proxies.size(); ++i) {
        int mb = m_proxies[i].movingBody;
        if (mb < 0) continue;
        auto& m = m_moving[static_cast<std::size_t>(mb)];
        m_movingProxyIndex[m.firstProxy + m.proxyCount++] = static_cast<int>(i);
    }
}

void PhysicsWorld::CollectPairs() {
    m_solidPairs.clear();
    m_triggerPairs.clear();
    m_broadPhase.ForEachPair(m_proxies, [this](int i, int j) {
        const auto& a = m_proxies[static_cast<std::size_t>(i)];
        const auto& b = m_proxies[static_cast<std::size_t>(j)];
        if (a.object == b.object || (a.body && a.body == b.body)) return;
        if (!m_settings.LayersInteract(a.layer, b.layer)) return;
        if (a.trigger || b.trigger) {
            m_triggerPairs.emplace_back(i, j);
            return;
        }
        if (a.movingBody >= 0) m_solidPairs.push_back({a.movingBody, i, j});
        if (b.movingBody >= 0) m_solidPairs.push_back({b.movingBody, j, i});
    });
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
        // Most trigger volumes never move: when neither side changed, the pair was tested
        // at the last step under the same rules and the answer stands.
        bool overlapping = a.unchanged && b.unchanged ? m_triggers.WasInContact(a.id, b.id)
                                                      : a.bounds.Intersects(b.bounds) && Overlaps(a.shape, b.shape);
        if (overlapping) m_triggers.AddOverlap(*a.collider, a.id, *b.collider, b.id);
    }
    for (const auto& p : m_proxies) {
        auto& last = p.collider->m_link;
        last.hasLast = true;
        last.lastShape = p.shape;
        last.lastBody = p.body;
        last.lastLayer = p.layer;
        last.lastTrigger = p.trigger;
    }
    // From here on callbacks run: nothing below may use the proxies.
    m_triggers.EndStep();
}

}  // namespace varno::engine
