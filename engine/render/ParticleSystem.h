#pragma once
// ParticleSystem: an effect of many small short-lived particles (splashes, wind, confetti).
//
// Timeline: Play starts an emission cycle of `duration` seconds; bursts fire when the cycle
// reaches their time (bursts at time 0 fire in Play itself, so an effect shows particles as
// soon as it is played) and the rate adds particles continuously. A looping system starts a
// new cycle at the end of each; a one-shot system stops emitting and stops playing once its
// last particle has died. Stop ends emission and playing at once but lets live particles
// run out their lives (or removes them with StopEmittingAndClear); Clear removes them.
//
// Simulation runs in the system's Update (FramePhase::Update) by the scaled frame time, or
// by hand with Simulate(dt). It is deterministic: every random start value comes from the
// system's own seeded generator, never the global one, so effects do not disturb gameplay
// randomness and a seed replays exactly. Particles live in a buffer of maxParticles made
// when that setting changes, so a running effect allocates nothing per frame.
//
// Disabling the object stops and clears the system. It is listed with the RenderSystem
// while enabled, and renderers read Particles().
#include "engine/render/ParticleSettings.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varno::engine {

class ParticleSystem final : public Behaviour {
public:
    static constexpr std::int32_t kDefaultSeed = 1;
    static constexpr float kGravity = 9.81f;

    ParticleSystem();
    // Settings and seed; no particles, not playing.
    ParticleSystem(const ParticleSystem& other);

    // --- settings (changes apply from the next emission) ---
    ParticleMainSettings& main() { return m_main; }
    const ParticleMainSettings& main() const { return m_main; }
    ParticleEmissionSettings& emission() { return m_emission; }
    const ParticleEmissionSettings& emission() const { return m_emission; }
    ParticleShapeSettings& shape() { return m_shape; }
    const ParticleShapeSettings& shape() const { return m_shape; }

    // Restarts the generator from `seed`.
    void SetRandomSeed(std::int32_t seed);
    std::int32_t randomSeed() const { return m_seed; }

    // --- control; withChildren also controls the systems below this object ---
    // Does nothing for a system that is playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `deltaTime` seconds (times simulationSpeed).
    void Simulate(float deltaTime);

    // --- state ---
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_playing || m_count > 0; }
    int ParticleCount() const { return static_cast<int>(m_count); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    std::span<const Particle> Particles() const { return {m_particles.data(), m_count}; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlayOwn();
    void StopOwn(ParticleStopBehavior behavior);
    void SyncCapacity();
    void Age(float step);
    void RunEmission(float step);
    void FireBursts(float after, float upTo);  // bursts with after < time <= upTo
    void FireStartBursts();                     // bursts at (or before) time 0
    void EmitOne();
    void SampleShape(Vector3& position, Vector3& direction);
    Vector3 RandomUnitVector();
    float Random01() { return m_random.Value(); }

    ParticleMainSettings m_main;
    ParticleEmissionSettings m_emission;
    ParticleShapeSettings m_shape;
    std::int32_t m_seed = kDefaultSeed;
    SeededRandom m_random{kDefaultSeed};

    std::vector<Particle> m_particles;  // maxParticles slots; the first m_count are alive
    std::size_t m_count = 0;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;  // fraction of a particle owed by the rate
    bool m_started = false;
    bool m_registered = false;
};

}  // namespace varno::engine
