/*
 * Runs the candy as a stack of layers whose last entry is the one that grows, shrinks and touches
 * things. CreateCotton loads a template and AddLayer pushes the result; ScaleCottonController then
 * chains tweens on that layer, and each shrinking update goes through ShrinkCheck, which may peel
 * it and let pieces fall through PieceCheck. Trigger contacts feed the current filling and the
 * list of carried pieces. Init must run before the first layer arrives, since it clears the stack
 * and puts the bare stick at the bottom.
 */
#include "game/stick/CottonController.h"

#include "core/addressables/AssetReferenceExtension.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/TransformTweens.h"
#include "game/stick/Filling.h"
#include "game/stick/StickController.h"

#include <algorithm>

namespace zaffle {

void CottonController::Inject(engine::DiContainer& container) {
    m_container = &container;
    m_sounds.Inject(container);
}

// The current layer is not set here, so with only the bare stick in the stack scaling does nothing
// and pieces are not picked up until AddLayer has run.
void CottonController::Init(engine::Transform* startPositionCreatingPlatform) {
    m_allCotton.clear();
    m_allPieceFilling.clear();
    if (Cotton* bare = m_defaultCotton.Get()) m_allCotton.emplace_back(bare);
    m_startPositionCreatingPlatform = startPositionCreatingPlatform;
}

void CottonController::SetupStickController(StickController& stick) { m_stickController = &stick; }

void CottonController::CreateCotton(Filling& filling) {
    // The filling's colours are taken now: its platform may be gone when the layer arrives.
    auto main = filling.CottonMaterial();
    auto webs = filling.CottonWebMaterials();
    ++m_pendingLayers;
    // The callback may run after the controller is gone, so it holds a Ref and checks it before
    // touching any member.
    engine::Ref<CottonController> self(this);
    varno::AssetReferenceExtension::LoadAssetReferenceAsync(
        m_prefabCotton, [self, main = std::move(main), webs = std::move(webs)](std::shared_ptr<engine::ObjectTemplate> t) {
            CottonController* controller = self.Get();
            if (!controller || controller->IsDestroying()) return;
            // Counted down before the template is checked, so a failed load does not leave a layer
            // pending for good.
            --controller->m_pendingLayers;
            if (!t) {
                engine::Log::Error("Candy layer template {} could not be loaded", controller->m_prefabCotton.ToString());
                return;
            }
            engine::Transform* parent = controller->m_positionSpawnCotton.Get();
            engine::GameObject* made = controller->m_container
                                           ? engine::InstantiateTemplate(*controller->m_container, *t, parent)
                                           : engine::Instantiate(*t, parent);
            if (made) controller->AddLayer(*made, main, webs);
        });
}

void CottonController::AddLayer(engine::GameObject& layerObject, const std::shared_ptr<engine::Material>& main,
                                const std::vector<std::shared_ptr<engine::Material>>& webs) {
    m_currentCotton.Reset();
    Cotton* layer = layerObject.GetComponent<Cotton>();
    if (!layer) {
        engine::Log::Error("Candy layer template '{}' has no Cotton", layerObject.name());
        engine::Destroy(&layerObject);
        return;
    }
    layerObject.SetLayer(kCottonLayer);
    m_currentCotton = layer;
    m_allCotton.emplace_back(layer);

    const std::size_t n = m_allCotton.size();
    layer->ColliderController(true);
    // The count already includes the new layer, so n - 2 is the one it covers. Its collider goes
    // off here and comes back on in ShrinkCheck when the cover is peeled.
    if (n >= 2)
        if (Cotton* before = m_allCotton[n - 2].Get()) before->ColliderController(false);
    // The first layer over the bare stick keeps its template's scale. Later ones start at 95% of
    // the layer beneath: over a layer of 2.0 the new one starts at 1.9, and it must grow past 2.0
    // or the next shrinking update peels it.
    if (n > 2)
        if (Cotton* before = m_allCotton[n - 2].Get())
            layer->transform().SetLocalScale(before->transform().localScale() * 0.95f);
    layer->transform().SetLocalEulerAngles({0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f});

    if (auto* renderer = layer->MainRenderer()) renderer->SetSharedMaterial(main);
    // The shorter list decides: web renderers beyond the filling's materials keep the material
    // they came with, and surplus materials are ignored.
    const std::size_t threads = std::min(layer->WebRenderers().size(), webs.size());
    for (std::size_t i = 0; i < threads; ++i)
        if (auto* renderer = layer->WebRenderers()[i].Get()) renderer->SetSharedMaterial(webs[i]);
}

// Each finished step calls this again, so the finger is read once per step: a release in mid-step
// lets that step run to its end unless EffectScaleKill is called. The running tween is killed
// before the tap test, so a call without a tap also stops the candy.
void CottonController::ScaleCottonController(bool positive) {
    Cotton* current = m_currentCotton.Get();
    if (!current) return;
    const StickController* stick = m_stickController.Get();
    const bool isTap = stick && stick->IsTap;
    EffectScaleKill();
    if (!isTap) return;

    engine::Transform& layer = current->transform();
    if (positive) {
        // The target is taken from the scale at this moment. With the default coefficient a layer
        // at (1, 1, 1) goes to (2, 1.5, 2), and the next step to (3, 2, 3).
        m_positiveScale = engine::DOScale(layer, layer.localScale() + m_coefficientScale, m_speedScalePositive)
                              .SetEase(engine::Ease::Linear)
                              .SetLink(*this)
                              .OnComplete([this] { ScaleCottonController(true); });
    } else {
        m_negativeScale = engine::DOScale(layer, layer.localScale() - m_coefficientScale, m_speedScaleNegative)
                              .SetEase(engine::Ease::Linear)
                              .SetLink(*this)
                              .OnUpdate([this] { ShrinkCheck(); })
                              .OnComplete([this] { ScaleCottonController(false); });
    }
}

void CottonController::EffectScaleKill() {
    if (m_negativeScale.IsActive()) m_negativeScale.Kill();
    if (m_positiveScale.IsActive()) m_positiveScale.Kill();
    m_negativeScale.Reset();
    m_positiveScale.Reset();
}

bool CottonController::CheckLevelComplete() {
    // The tweens are stopped first so that the size judged below is the one the candy keeps.
    EffectScaleKill();
    const Cotton* current = m_currentCotton.Get();
    if (!current) return false;
    return !(current->Size() < m_sizeCottonDefeat);
}

// The count and size are read once, before any peeling. At most one layer goes per call, and the
// minimum-size test for the bare stick cannot run in the same call as a peel.
void CottonController::ShrinkCheck() {
    Cotton* current = m_currentCotton.Get();
    if (!current) return;
    const std::size_t n = m_allCotton.size();
    const float x = current->Size();
    if (n != 1 && n >= 2) {
        const Cotton* below = m_allCotton[n - 2].Get();
        if (below && !(x > below->Size())) {
            // The entry leaves the stack before its object is destroyed. At least two entries were
            // there, so back() below is the layer just uncovered.
            m_allCotton.pop_back();
            engine::Destroy(&current->gameObject());
            m_sounds.PlaySound(m_layerLostSound);
            m_currentCotton = m_allCotton.back();
            if (Cotton* inner = m_currentCotton.Get()) inner->ColliderController(true);
        }
    }
    if (n == 1 && x < m_minSizeCotton) {
        if (!m_allPieceFilling.empty()) PieceCheck();
        EffectScaleKill();
    }
    // Runs after any peel, so the pieces are compared with the uncovered layer and the shortened
    // stack.
    if (!m_allPieceFilling.empty()) PieceCheck();
}

void CottonController::PieceCheck() {
    for (std::size_t i = 0; i < m_allPieceFilling.size(); ++i)
        if (PieceFilling* piece = m_allPieceFilling[i].Get()) piece->RemovePiece();
    // Erasing waits until the loop is done so that no index shifts under it; pieces destroyed
    // elsewhere are dropped as well.
    std::erase_if(m_allPieceFilling, [](const engine::Ref<PieceFilling>& p) { return !p || p->IsRemoved(); });
}

void CottonController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (Filling* filling = object.GetComponent<Filling>()) {
        // The old filling hears its exit before the new one hears the entry, even when both are
        // the same object met again by another layer.
        if (Filling* previous = m_currentFilling.Get()) previous->OnCottonPlatformExit(*this);
        filling->OnCottonOnPlatform(*this);
        filling->SetCurrentPieceFilling(m_allPieceFilling);
        PlayContactSound(*filling);
        m_currentFilling = filling;
    }
    if (PieceFilling* piece = object.GetComponent<PieceFilling>(); piece && m_currentCotton) {
        // A piece met again (a new outer layer round a piece it carries) takes the new
        // layer's size, as any contact does; a removed one stays where it falls.
        if (!piece->SetScaleCotton(m_currentCotton->transform().localScale(), *this,
                                   m_startPositionCreatingPlatform.Get()))
            piece->transform().SetParent(m_positionSpawnCotton.Get(), true);
        // It is listed once, however often it is met: a fan subscribes its wind once per
        // listing, so a piece listed twice would be blown up twice when it falls.
        const bool listed = std::any_of(m_allPieceFilling.begin(), m_allPieceFilling.end(),
                                        [piece](const engine::Ref<PieceFilling>& p) { return p.Get() == piece; });
        if (!listed) m_allPieceFilling.emplace_back(piece);
    }
}

void CottonController::PlayContactSound(const Filling& filling) {
    // Each layer of the candy meets the fillings anew (a new outer layer, a peeled one), and
    // neighbouring platforms are touched together: one dip is one sound.
    const double now = engine::Time::TimeSinceStart();
    // A skipped contact does not move the time mark. After a sound at 10.0 s the same one is
    // dropped at 10.3 s but plays at 10.5 s; a different sound plays at once.
    if (filling.m_contactSound == m_contactSound && now - m_contactSoundAt < kContactSoundGap) return;
    m_contactSound = filling.m_contactSound;
    m_contactSoundAt = now;
    m_sounds.PlaySound(filling.m_contactSound);
}

void CottonController::OnTriggerExit(engine::Collider& other) {
    Filling* current = m_currentFilling.Get();
    // Only the filling entered last counts. An earlier one was already told of its exit when the
    // next was entered, so leaving it later is ignored.
    if (!current || &other.gameObject() != &current->gameObject()) return;
    current->OnCottonPlatformExit(*this);
    m_currentFilling.Reset();
}

}  // namespace zaffle
