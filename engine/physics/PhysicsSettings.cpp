/*
 * Checks and stores the physics settings, with the layer matrix held as one 32-bit mask per layer.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/QueryTypes.h"

#include <cmath>
#include <stdexcept>

namespace varno::engine {

// All bits set means every pair of layers interacts.
PhysicsSettings::PhysicsSettings() { m_masks.fill(kAllLayers); }

void PhysicsSettings::SetFixedDeltaTime(float seconds) {
    // Written as !(seconds > 0) so that NaN is refused too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        throw std::invalid_argument("The fixed time step must be a positive number of seconds");
    m_fixedDeltaTime = seconds;
}

void PhysicsSettings::SetMaxStepsPerFrame(int steps) {
    if (steps < 1) throw std::invalid_argument("A frame must be allowed at least one physics step");
    m_maxStepsPerFrame = steps;
}

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Both layers are turned into bits before anything is indexed or changed, so a bad layer
    // throws with the matrix intact.
    std::uint32_t bitA = LayerBit(layerA);
    std::uint32_t bitB = LayerBit(layerB);
    auto& a = m_masks[static_cast<std::size_t>(layerA)];
    auto& b = m_masks[static_cast<std::size_t>(layerB)];
    // Counts every call, even one that leaves the pair as it was.
    ++m_matrixGeneration;
    if (ignore) {
        // Both halves change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5
        // in mask 3 and bit 3 in mask 5.
        a &= ~bitB;
        b &= ~bitA;
    } else {
        a |= bitB;
        b |= bitA;
    }
}

bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Called only for its range check, ahead of the array access.
    LayerBit(layerA);
    return (m_masks[static_cast<std::size_t>(layerA)] & LayerBit(layerB)) == 0;
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    LayerBit(layer);
    return m_masks[static_cast<std::size_t>(layer)];
}

}  // namespace varno::engine
