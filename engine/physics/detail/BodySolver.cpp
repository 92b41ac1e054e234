/*
 * Integrate settles the velocities, and Move then advances the bodies one after another against
 * the solid pairs listed for them. Collider shapes are shifted in place inside the proxy array, so
 * a body handled later collides with the positions earlier bodies have already reached. The
 * Transform gets its rotation before the sub-steps, but its position only once at the end, as the
 * sum of all shifts. A contact may change the velocities of both bodies, yet it moves only the
 * body being handled.
 */
#include "engine/physics/detail/BodySolver.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCollision.h"

#include <algorithm>
#include <cmath>

namespace varno::engine::detail {
namespace {

// Penetration below this is left alone: resting contacts then do not chase float noise.
constexpr float kSlop = 1e-5f;
// How fast contact takes the spin out of a body, per second and per unit of friction.
constexpr float kContactSpinDamping = 10.0f;

// Works per world axis, on velocities and contact corrections alike, so a push out of a surface
// cannot move a body along an axis it is locked on.
Vector3 FreezePosition(const Vector3& v, RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : v.x,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : v.y,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : v.z};
}

Vector3 FreezeRotation(const Vector3& w, RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : w.x,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : w.y,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : w.z};
}

// Removes up to `limit` of the tangential part of v (v has no normal component left).
Vector3 ApplyFriction(const Vector3& tangential, float limit) {
    float speed = glm::length(tangential);
    if (speed <= 1e-9f) return Vector3(0.0f);
    // A speed of 5 with a limit of 2 is scaled by 3/5 and leaves 3; a limit above the speed gives
    // zero instead of reversing the slide.
    return tangential * (std::max(0.0f, speed - limit) / speed);
}

}  // namespace

void BodySolver::Integrate(std::vector<MovingBody>& bodies, const Vector3& gravity, float dt) {
    for (MovingBody& m : bodies) {
        Rigidbody& b = *m.body;
        Vector3 v = b.m_velocity + b.m_pendingAcceleration * dt;
        if (b.m_useGravity) v += gravity * dt;
        // Dividing by 1 + drag * dt slows the body without turning it round, however large the
        // drag: 100 at a dt of 0.02 leaves a third of the velocity, where multiplying by 1 - drag
        // * dt would reverse it.
        v *= 1.0f / (1.0f + b.m_drag * dt);
        b.m_velocity = FreezePosition(v, b.m_constraints);
        Vector3 w = b.m_angularVelocity + b.m_pendingAngularAcceleration * dt;
        w *= 1.0f / (1.0f + b.m_angularDrag * dt);
        b.SetAngularVelocity(FreezeRotation(w, b.m_constraints));
        // Pending accelerations last one step; left in place they would act again in the next.
        b.m_pendingAcceleration = Vector3(0.0f);
        b.m_pendingAngularAcceleration = Vector3(0.0f);
    }
}

void BodySolver::Move(std::vector<MovingBody>& bodies, std::vector<ColliderProxy>& proxies,
                      const std::vector<int>& proxyIndex, const std::vector<SolidPair>& pairs, float dt) {
    // One cursor runs through all pairs, which works only while they are grouped in ascending body
    // order. With pairs for bodies 0, 0 and 2, body 1 gets an empty range and still moves.
    const SolidPair* next = pairs.data();
    const SolidPair* end = pairs.data() + pairs.size();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const SolidPair* first = next;
        while (next != end && next->movingBody == static_cast<int>(i)) ++next;
        MoveBody(bodies[i], bodies, proxies, proxyIndex, first, next, dt);
    }
}

void BodySolver::MoveBody(MovingBody& m, std::vector<MovingBody>& bodies, std::vector<ColliderProxy>& proxies,
                          const std::vector<int>& proxyIndex, const SolidPair* pairsBegin, const SolidPair* pairsEnd,
                          float dt) {
    Rigidbody& body = *m.body;
    Transform& t = body.transform();
    auto own = [&](auto&& fn) {
        for (std::size_t k = 0; k < m.proxyCount; ++k)
            fn(proxies[static_cast<std::size_t>(proxyIndex[m.firstProxy + k])]);
    };

    // Turning: about the body's origin, so the shapes are read again from the Transform.
    float spin = glm::length(body.m_angularVelocity);
    // The threshold also keeps the division by spin away from zero. Multiplying on the left turns
    // the body about a world-space axis.
    if (spin * dt > 1e-7f) {
        t.SetRotation(glm::normalize(glm::angleAxis(spin * dt, body.m_angularVelocity / spin) * t.rotation()));
        own([](ColliderProxy& p) { p.shape = p.collider->WorldShape(); });
    }

    // Stays zero when no solid collider has a positive half size; the body then moves in a single
    // step.
    float thinnest = 0.0f;
    own([&](const ColliderProxy& p) {
        if (p.trigger) return;
        float half = MinHalfSize(p.shape);
        if (half > 0.0f && (thinnest == 0.0f || half < thinnest)) thinnest = half;
    });
    float travel = glm::length(body.m_velocity) * dt;
    int substeps = 1;
    // With a thinnest half size of 0.5, a sub-step aims at 0.25 at most: a travel of 1.1 gives
    // ceil(4.4) = 5 sub-steps. A travel of 10 would need 40 and is capped at 16, each 0.625 long.
    if (thinnest > 0.0f && travel > 0.5f * thinnest)
        substeps = std::min(kMaxSubsteps, static_cast<int>(std::ceil(travel / (0.5f * thinnest))));
    float h = dt / static_cast<float>(substeps);

    Vector3 offset(0.0f);
    auto shift = [&](const Vector3& delta) {
        offset += delta;
        own([&](ColliderProxy& p) { Translate(p.shape, delta); });
    };
    bool touched = false;
    float grip = 0.0f;

    for (int s = 0; s < substeps; ++s) {
        // The velocity is read afresh here, so a contact in one sub-step bends the rest of the
        // path.
        shift(body.m_velocity * h);
        if (pairsBegin == pairsEnd) continue;
        for (int iteration = 0; iteration < kIterations; ++iteration) {
            bool resolved = false;
            for (const SolidPair* pair = pairsBegin; pair != pairsEnd; ++pair) {
                // Both references point into the array that shift writes, so each pair sees the
                // corrections made for the pairs before it.
                const ColliderProxy& self = proxies[static_cast<std::size_t>(pair->self)];
                const ColliderProxy& other = proxies[static_cast<std::size_t>(pair->other)];
                auto contact = Collide(self.shape, other.shape);
                if (!contact || contact->depth <= kSlop) continue;
                resolved = touched = true;
                const Vector3 n = contact->normal;
                float friction = 0.5f * (self.friction + other.friction);
                grip = std::max(grip, friction);
                MovingBody* partner =
                    other.movingBody >= 0 ? &bodies[static_cast<std::size_t>(other.movingBody)] : nullptr;
                // Masses 1 and 3 have inverses 1 and 1/3, so the lighter body takes 1 / (4/3) =
                // 0.75 of the depth. Without a moving partner the body takes all of it.
                float share = partner ? m.inverseMass / (m.inverseMass + partner->inverseMass) : 1.0f;
                shift(FreezePosition(n * (contact->depth * share), body.m_constraints));

                Vector3 otherVelocity = partner ? partner->body->m_velocity : Vector3(0.0f);
                Vector3 relative = body.m_velocity - otherVelocity;
                // The normal points out of the other collider towards this body, so a negative
                // value means approach.
                float into = glm::dot(relative, n);
                if (into >= 0.0f) continue;  // already leaving
                // An inelastic contact: the normal impulse stops the approach, friction
                // takes tangential speed up to its share of that impulse.
                Vector3 tangential = relative - n * into;
                // With a friction of 0.6 and an approach speed of 5, up to 3 of tangential speed
                // is lost.
                Vector3 newRelative = ApplyFriction(tangential, friction * -into);
                Vector3 change = newRelative - relative;
                if (partner) {
                    float total = m.inverseMass + partner->inverseMass;
                    // The two parts add up to the whole change, so before any freezing the
                    // relative velocity becomes newRelative and total momentum is kept.
                    body.m_velocity += change * (m.inverseMass / total);
                    partner->body->m_velocity -= change * (partner->inverseMass / total);
                    partner->body->m_velocity = FreezePosition(partner->body->m_velocity, partner->body->m_constraints);
                } else {
                    body.m_velocity += change;
                }
                body.m_velocity = FreezePosition(body.m_velocity, body.m_constraints);
            }
            if (!resolved) break;
        }
    }

    // Applied once per step however many contacts there were, using the largest friction met: 0.6
    // at a dt of 0.02 divides the spin by 1.12.
    if (touched) body.SetAngularVelocity(body.m_angularVelocity / (1.0f + kContactSpinDamping * grip * dt));
    if (offset != Vector3(0.0f)) t.SetPosition(t.position() + offset);
    own([](ColliderProxy& p) { p.bounds = BoundsOf(p.shape); });
}

}  // namespace varno::engine::detail
