/*
 * Keeps particles in a preallocated array whose first m_count slots are alive, and advances them
 * once per Update. Simulate fits the array to the settings, ages and moves the living, then runs
 * the emission cycle, so a particle born in a step first moves in the next one. The rate, the
 * bursts and Emit all end in EmitOne, which draws from the seeded generator in a fixed order.
 * OnEnable and OnDisable pair the listing with the RenderSystem, and Start holds back the first
 * automatic play.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace varno::engine {
namespace {

// A cycle shorter than this would make a looping system spin on its own cycle ends.
constexpr float kMinDuration = 0.01f;

}  // namespace

ParticleSystem::ParticleSystem() = default;

// The generator restarts from the seed instead of continuing the source's sequence. Buffer, clock
// and flags keep their in-class defaults, so the copy is neither registered nor started.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      m_main(other.m_main),
      m_emission(other.m_emission),
      m_shape(other.m_shape),
      m_seed(other.m_seed),
      m_random(other.m_seed) {}

void ParticleSystem::SetRandomSeed(std::int32_t seed) {
    m_seed = seed;
    m_random = SeededRandom(seed);
}

// --- control ---

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlayOwn();
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) system->PlayOwn();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) return StopOwn(behavior);
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) system->StopOwn(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        m_count = 0;
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) system->m_count = 0;
}

void ParticleSystem::PlayOwn() {
    // A one-shot system whose last particles are still dying counts as playing, so it can't be
    // replayed until they are gone or it is stopped.
    if (m_playing) return;
    // Must come before the start bursts: on a first play the buffer has no slots yet and EmitOne
    // would drop every particle.
    SyncCapacity();
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    FireStartBursts();
}

void ParticleSystem::StopOwn(ParticleStopBehavior behavior) {
    m_playing = false;
    m_emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_count = 0;
}

void ParticleSystem::Emit(int count) {
    SyncCapacity();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float deltaTime) {
    SyncCapacity();
    float step = deltaTime * m_main.simulationSpeed;
    // With a zero step nothing ages or emits, and the check for the end of a one-shot system waits
    // as well.
    if (step <= 0.0f) return;
    Age(step);
    if (m_emitting) RunEmission(step);
    // A one-shot system plays until its last particle is gone.
    if (m_playing && !m_emitting && m_count == 0) m_playing = false;
}

// --- simulation ---

void ParticleSystem::SyncCapacity() {
    // Clamped before use as a size, because -1 cast to size_t would ask for an enormous buffer.
    std::size_t capacity = static_cast<std::size_t>(std::max(m_main.maxParticles, 0));
    if (m_particles.size() == capacity) return;
    m_particles.resize(capacity);
    m_particles.shrink_to_fit();
    // Shrinking drops the live particles beyond the new end: 80 alive with a new maximum of 50
    // leaves 50.
    m_count = std::min(m_count, capacity);
}

void ParticleSystem::Age(float step) {
    Vector3 gravity(0.0f, -kGravity * m_main.gravityModifier, 0.0f);
    // Local particles are moved in the object's space, so world-down is turned into that space to
    // keep them falling down when the object is rotated.
    if (m_main.simulationSpace == ParticleSimulationSpace::Local && gravity != Vector3(0.0f))
        gravity = transform().InverseTransformDirection(gravity);
    // The index advances only past survivors. If slot 0 of 3 dies, slot 2 moves into it, m_count
    // becomes 2 and slot 0 is visited again, so the moved particle is aged too.
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.remainingLifetime -= step;
        if (p.remainingLifetime <= 0.0f) {
            // The order of live particles carries no meaning: fill the gap from the end.
            p = m_particles[--m_count];
            continue;
        }
        // Velocity changes first and the new value moves the particle: from rest, with
        // gravityModifier 1 and a step of 0.1, it reaches -0.981 and falls 0.0981.
        p.velocity += gravity * step;
        p.position += p.velocity * step;
        ++i;
    }
}

// Splits the step at cycle ends. With a duration of 1, m_time 0.9 and a step of 0.3, a looping
// system spends 0.1 finishing the cycle and 0.2 in the next.
void ParticleSystem::RunEmission(float step) {
    const float duration = std::max(m_main.duration, kMinDuration);
    float remaining = step;
    while (m_emitting && remaining > 0.0f) {
        float untilEnd = duration - m_time;
        bool reachesEnd = remaining >= untilEnd;
        float advance = reachesEnd ? untilEnd : remaining;
        if (m_emission.enabled && m_emission.rateOverTime > 0.0f) {
            // The fraction is carried over so low rates still emit: 10 per second at steps of
            // 0.016 adds 0.16 each time, reaches 1.12 on the seventh, emits one and keeps 0.12.
            m_rateCarry += m_emission.rateOverTime * advance;
            int due = static_cast<int>(std::floor(m_rateCarry));
            m_rateCarry -= static_cast<float>(due);
            for (int i = 0; i < due; ++i) EmitOne();
        }
        FireBursts(m_time, m_time + advance);
        remaining -= advance;
        if (!reachesEnd) {
            m_time += advance;
        } else if (m_main.looping) {
            m_time = 0.0f;
            // Needed because the window of FireBursts excludes its start, so a burst at time 0
            // would be missed in each new cycle.
            FireStartBursts();
        } else {
            m_time = duration;
            // Ends the loop with time left over. m_playing stays set until Simulate finds no live
            // particles.
            m_emitting = false;
        }
    }
}

// Adjoining windows share an edge without firing twice: a burst at 0.5 belongs to 0.4–0.5 and not
// to 0.5–0.6.
void ParticleSystem::FireBursts(float after, float upTo) {
    if (!m_emission.enabled) return;
    for (const ParticleBurst& burst : m_emission.bursts)
        if (burst.time > after && burst.time <= upTo)
            for (int i = 0; i < burst.count; ++i) EmitOne();
}

void ParticleSystem::FireStartBursts() {
    if (!m_emission.enabled) return;
    for (const ParticleBurst& burst : m_emission.bursts)
        if (burst.time <= 0.0f)
            for (int i = 0; i < burst.count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full buffer drops the new particle before any random draw, so the generator's sequence
    // doesn't move.
    if (m_count >= m_particles.size()) return;
    Vector3 position, direction;
    SampleShape(position, direction);
    Particle& p = m_particles[m_count++];
    // The order of the draws (shape, lifetime, speed, size, colour) is part of what a seed
    // reproduces; reordering them changes every seeded effect.
    p.lifetime = m_main.startLifetime.Evaluate(Random01());
    p.remainingLifetime = p.lifetime;
    float speed = m_main.startSpeed.Evaluate(Random01());
    p.size = m_main.startSize.Evaluate(Random01());
    p.color = m_main.startColor.Evaluate(Random01());
    // World particles are converted once, at birth, so moving the object later doesn't drag them
    // along.
    if (m_main.simulationSpace == ParticleSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
}

Vector3 ParticleSystem::RandomUnitVector() {
    // A uniform height and a uniform angle give directions spread evenly over the sphere. The
    // clamp below keeps rounding from passing a negative number to sqrt.
    float z = Random01() * 2.0f - 1.0f;
    float angle = Random01() * glm::two_pi<float>();
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
    position = Vector3(0.0f);
    direction = Vector3(0.0f, 0.0f, 1.0f);
    if (!m_shape.enabled) return;
    switch (m_shape.type) {
        case ParticleShapeType::Cone: {
            // A point on the base disc; its direction leans out by the cone angle in
            // proportion to how far out it starts (straight up at the centre).
            float spread = std::sqrt(Random01());
            float around = Random01() * glm::two_pi<float>();
            Vector2 radial(std::cos(around), std::sin(around));
            // The clamp keeps the tangent finite. At 45 degrees the rim leans by 45 and a point
            // halfway out by about 27.
            float lean = std::tan(glm::radians(std::clamp(m_shape.angle, 0.0f, 89.9f))) * spread;
            // The square root in spread evens the points out by area: a draw of 0.25 lands at half
            // the radius, the circle that holds a quarter of the disc.
            position = Vector3(radial * (spread * m_shape.radius), 0.0f);
            direction = glm::normalize(Vector3(radial * lean, 1.0f));
            break;
        }
        case ParticleShapeType::Sphere: {
            Vector3 unit = RandomUnitVector();
            // The cube root does the same for volume: a draw of 0.125 gives half the radius.
            position = unit * (m_shape.radius * std::cbrt(Random01()));
            direction = unit;
            break;
        }
        // Box leaves the direction at the +Z set above.
        case ParticleShapeType::Box:
            position = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * m_shape.boxSize;
            break;
    }
}

// --- life cycle ---

void ParticleSystem::OnEnable() {
    RenderSystem::Of(*this).Add(*this);
    m_registered = true;
    // The first play waits for Start, so settings made right after AddComponent apply to it.
    if (m_started && m_main.playOnAwake) PlayOwn();
}

void ParticleSystem::Start() {
    // From here on OnEnable does the replay each time the object is enabled again.
    m_started = true;
    if (m_main.playOnAwake) PlayOwn();
}

void ParticleSystem::Update() { Simulate(gameObject().manager().engine().Time().deltaTime); }

void ParticleSystem::OnDisable() {
    StopOwn(ParticleStopBehavior::StopEmittingAndClear);
    if (!m_registered) return;
    if (RenderSystem* system = RenderSystem::TryOf(*this)) system->Remove(*this);
    // Cleared even when there is no RenderSystem left to remove this from.
    m_registered = false;
}

}  // namespace varno::engine
