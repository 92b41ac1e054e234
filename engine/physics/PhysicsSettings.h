#pragma once
// PhysicsSettings: the world's tunables - gravity, the fixed step, and the layer collision
// matrix that says which layers interact (solid contacts and triggers alike).
#include "engine/math/Math.h"

#include <array>
#include <cstdint>

namespace varno::engine {

class PhysicsSettings {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr int kDefaultMaxStepsPerFrame = 8;

    PhysicsSettings();

    const Vector3& gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity) { m_gravity = gravity; }

    // Seconds of simulated time per physics step. Throws std::invalid_argument unless > 0.
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    // A long frame runs at most this many steps; the time beyond them is dropped so that a
    // stall does not make every later frame slower. Throws std::invalid_argument unless >= 1.
    int maxStepsPerFrame() const { return m_maxStepsPerFrame; }
    void SetMaxStepsPerFrame(int steps);
    // Off: the frame loop runs no steps; PhysicsWorld::Simulate still does.
    bool autoSimulation() const { return m_autoSimulation; }
    void SetAutoSimulation(bool on) { m_autoSimulation = on; }
    // Whether queries with QueryTriggerInteraction::UseGlobal report trigger colliders.
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    // Layers are 0..31 (std::out_of_range otherwise). Every pair interacts until ignored; the
    // matrix is symmetric.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersInteract(int layerA, int layerB) const {
        return (m_masks[static_cast<std::size_t>(layerA)] >> static_cast<unsigned>(layerB)) & 1u;
    }
    // The layers that `layer` interacts with, as a mask.
    std::uint32_t CollisionMask(int layer) const;
    // Counts changes to the matrix, so the world knows when earlier pair results are stale.
    std::uint64_t matrixGeneration() const { return m_matrixGeneration; }

private:
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    float m_fixedDeltaTime = kDefaultFixedDeltaTime;
    int m_maxStepsPerFrame = kDefaultMaxStepsPerFrame;
    bool m_autoSimulation = true;
    bool m_queriesHitTriggers = true;
    std::array<std::uint32_t, 32> m_masks{};
    std::uint64_t m_matrixGeneration = 0;
};

}  // namespace varno::engine
