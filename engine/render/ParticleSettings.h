#pragma once
// The settings of a particle system, grouped as artists know them: the main settings
// (timing and start values), emission (a rate and bursts) and the emitter's shape.
#include "engine/math/Math.h"

#include <vector>

namespace varno::engine {

// A constant, or a random value between two constants for each particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    ParticleRange(float value = 0.0f) : min(value), max(value) {}  // NOLINT: a constant reads as a number
    ParticleRange(float min_, float max_) : min(min_), max(max_) {}
    float Evaluate(float t) const { return min + (max - min) * t; }
};

// A constant colour, or a random blend of two for each particle.
struct ParticleColorRange {
    Color min;
    Color max;

    ParticleColorRange(Color value = {}) : min(value), max(value) {}  // NOLINT: a constant reads as a colour
    ParticleColorRange(Color min_, Color max_) : min(min_), max(max_) {}
    Color Evaluate(float t) const {
        return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
                min.a + (max.a - min.a) * t};
    }
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

struct ParticleMainSettings {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleColorRange startColor;
    float gravityModifier = 0.0f;  // times the world's gravity (9.81 down)
    int maxParticles = 1000;       // emission beyond it is dropped
    bool playOnAwake = true;       // plays when the object first runs and each time it is enabled again
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 30;
};

struct ParticleEmissionSettings {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
    Cone,    // from a disc of `radius` facing +Z, spreading out by `angle`
    Sphere,  // from inside a ball of `radius`, outwards
    Box,     // from inside a box of `boxSize`, along +Z
};

struct ParticleShapeSettings {
    bool enabled = true;  // off: every particle starts at the emitter and moves along +Z
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;  // degrees, cone only
    float radius = 1.0f;
    Vector3 boxSize{1.0f};
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle. Positions are in the emitter's space (Local) or the world's (World).
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float lifetime = 1.0f;           // at birth
    float remainingLifetime = 1.0f;  // seconds until it dies

    float NormalizedAge() const { return lifetime > 0.0f ? 1.0f - remainingLifetime / lifetime : 1.0f; }
};

}  // namespace varno::engine
