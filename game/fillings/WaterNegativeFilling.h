#pragma once
// WaterNegativeFilling: shrinks like any negative filling, shows a splash where the candy
// touches the water, and a splash effect for every falling piece that drops into it.
// Finished splashes are tidied away while the candy is in the water.
#include "engine/render/ParticleSystem.h"
#include "game/fillings/NegativeFilling.h"

#include <string>
#include <vector>

namespace zaffle {

class WaterNegativeFilling final : public NegativeFilling {
public:
    engine::Ref<engine::ParticleSystem> m_cottonCollisionParticle;
    // Name of the splash template (registered with the template registry).
    std::string m_piecesCollisionParticlePrefab;
    engine::Vector3 m_particleCollisionOffset{0.0f};

    void OnCottonOnPlatform(CottonController& cottonController) override;
    void OnCottonPlatformExit(CottonController& cottonController) override;

    CottonController* CurrentCotton() const { return m_cottonController.Get(); }
    std::size_t SplashCount() const { return m_piecesCollisionParticles.size(); }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Where the contact splash goes: over the candy, at the effect's own height (plus the
    // offset's y, applied once to the height the effect has in the template).
    engine::Vector3 EffectPosition() const;
    void TidySplashes();

    engine::Ref<CottonController> m_cottonController;
    std::vector<engine::Ref<engine::ParticleSystem>> m_piecesCollisionParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> m_piecesCollisionWorkedParticles;
    float m_effectHeight = 0.0f;
};

}  // namespace zaffle
