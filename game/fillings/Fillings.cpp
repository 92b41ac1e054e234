/*
 * Implements how fillings act on the candy and on pieces that fall from it. Platform contact makes
 * the candy grow or shrink. The fan also subscribes to the pieces it is given and pushes each one
 * upward when it is removed. The water moves a contact effect along with the candy and spawns a
 * splash for removed pieces that enter its trigger, keeping a list of them for later cleanup.
 */
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/fillings/FanNegativeFilling.h"
#include "game/fillings/PositiveFilling.h"
#include "game/fillings/WaterNegativeFilling.h"
#include "game/stick/CottonController.h"

#include <algorithm>

namespace zaffle {

// The flag limits the new layer to the first contact, while growth is requested on every one. With
// three contacts, CreateCotton runs once and ScaleCottonController(true) three times.
void PositiveFilling::OnCottonOnPlatform(CottonController& cottonController) {
    if (!m_wasFirstCollision) {
        m_wasFirstCollision = true;
        cottonController.CreateCotton(*this);
    }
    cottonController.ScaleCottonController(true);
}

void NegativeFilling::OnCottonOnPlatform(CottonController& cottonController) {
    cottonController.ScaleCottonController(false);
}

// ---- fan ---------------------------------------------------------------------------------

void FanNegativeFilling::SetCurrentPieceFilling(const std::vector<engine::Ref<PieceFilling>>& pieces) {
    // The callbacks hold a checked reference, not `this`, and do nothing once it no longer
    // resolves.
    engine::Ref<FanNegativeFilling> self(this);
    for (const auto& ref : pieces) {
        PieceFilling* piece = ref.Get();
        if (!piece) continue;
        engine::EventToken token = piece->OnRemovePiece.Subscribe([self](PieceFilling& p) {
            if (FanNegativeFilling* fan = self.Get()) fan->OnWind(p);
        });
        m_subscriptions.emplace_back(piece, token);
    }
}

void FanNegativeFilling::OnWind(PieceFilling& piece) {
    // A piece met twice has two entries. One call drops one of them, leaving the other for the
    // second callback.
    auto it = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                           [&piece](const auto& s) { return s.first.Get() == &piece; });
    if (it != m_subscriptions.end()) {
        piece.OnRemovePiece.Unsubscribe(it->second);
        m_subscriptions.erase(it);
    }
    if (auto* body = piece.m_rigidbody.Get()) {
        // Clearing the velocity first keeps the fall speed from eating into the upward impulse.
        body->SetVelocity(engine::Vector3(0.0f));
        body->AddForce({0.0f, m_powerWind, 0.0f}, engine::ForceMode::Impulse);
        body->AddTorque({0.0f, m_powerWind, 0.0f}, engine::ForceMode::Impulse);
    }
}

// Pieces can outlive the fan, so its handlers are taken off those that still exist.
void FanNegativeFilling::OnDestroy() {
    for (auto& [piece, token] : m_subscriptions)
        if (PieceFilling* p = piece.Get()) p->OnRemovePiece.Unsubscribe(token);
    m_subscriptions.clear();
}

// ---- water -------------------------------------------------------------------------------

void WaterNegativeFilling::Awake() {
    m_piecesCollisionParticles.reserve(16);
    m_piecesCollisionWorkedParticles.reserve(16);
    // Fixed once here: an effect at height 2 with a y offset of 0.5 stays at 2.5. EffectPosition
    // reuses this value, so the offset doesn't add up frame after frame.
    if (auto* effect = m_cottonCollisionParticle.Get())
        m_effectHeight = effect->transform().position().y + m_particleCollisionOffset.y;
}

void WaterNegativeFilling::OnCottonOnPlatform(CottonController& cottonController) {
    NegativeFilling::OnCottonOnPlatform(cottonController);
    // Must be set before EffectPosition is called below, which reads the candy from it.
    m_cottonController = &cottonController;
    if (auto* effect = m_cottonCollisionParticle.Get()) {
        effect->transform().SetPosition(EffectPosition());
        effect->Play();
    }
}

void WaterNegativeFilling::OnCottonPlatformExit(CottonController&) {
    if (auto* effect = m_cottonCollisionParticle.Get()) effect->Stop();
    // An empty reference makes Update return early, so both effect tracking and splash cleanup
    // pause until the next contact.
    m_cottonController.Reset();
}

void WaterNegativeFilling::Update() {
    if (!m_cottonController) return;
    if (auto* effect = m_cottonCollisionParticle.Get()) effect->transform().SetPosition(EffectPosition());
    TidySplashes();
}

engine::Vector3 WaterNegativeFilling::EffectPosition() const {
    const CottonController* cotton = m_cottonController.Get();
    const engine::Transform* spawn = cotton ? cotton->PositionSpawnCotton() : nullptr;
    // Without a spawn point the effect's present position is returned, so setting it moves
    // nothing.
    if (!spawn) return m_cottonCollisionParticle ? m_cottonCollisionParticle->transform().position() : engine::Vector3(0.0f);
    const engine::Vector3 at = spawn->position();
    return {at.x + m_particleCollisionOffset.x, m_effectHeight, at.z + m_particleCollisionOffset.z};
}

// Works in two passes because erasing from the splash list while iterating over it would
// invalidate the loop. The second list is a scratch buffer, emptied before returning. A splash
// counts as finished when its reference is dead or it has no particles left.
void WaterNegativeFilling::TidySplashes() {
    for (const auto& splash : m_piecesCollisionParticles)
        if (!splash || splash->ParticleCount() == 0) m_piecesCollisionWorkedParticles.push_back(splash);
    if (m_piecesCollisionWorkedParticles.empty()) return;
    for (const auto& done : m_piecesCollisionWorkedParticles) {
        std::erase(m_piecesCollisionParticles, done);
        if (auto* system = done.Get()) engine::Destroy(&system->gameObject());
    }
    m_piecesCollisionWorkedParticles.clear();
}

void WaterNegativeFilling::OnTriggerEnter(engine::Collider& other) {
    auto* piece = other.gameObject().GetComponent<PieceFilling>();
    // Pieces still on the candy are ignored, and an empty template name turns splashes off.
    if (!piece || !piece->IsRemoved() || m_piecesCollisionParticlePrefab.empty()) return;
    const auto* splashTemplate =
        engine::Engine::Current().Get<engine::TemplateRegistry>().Find(m_piecesCollisionParticlePrefab);
    if (!splashTemplate) {
        engine::Log::Error("Splash template '{}' of water '{}' is not registered", m_piecesCollisionParticlePrefab, name());
        return;
    }
    engine::GameObject* made = engine::Instantiate(*splashTemplate, &transform());
    if (!made) return;
    // The splash is parented to the water, so it is moved to the piece after creation.
    made->transform().SetPosition(piece->transform().position());
    auto* system = made->GetComponentInChildren<engine::ParticleSystem>();
    if (!system) return;
    system->Play();
    m_piecesCollisionParticles.emplace_back(system);
}

}  // namespace zaffle
