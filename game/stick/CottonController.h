#pragma once
// CottonController: the candy on the stick. It owns the stack of layers (innermost first,
// the bare stick's own layer at the bottom) and the pieces stuck to them, hears the
// contacts of its outer layer with the platforms' fillings and pieces, and grows or shrinks
// the outer layer step by step while the finger is held.
//
// Growth: each step tweens the outer layer's local scale by +m_coefficientScale over
// m_speedScalePositive seconds and starts the next when it ends. Shrinking does the same
// with -m_coefficientScale, and on every update peels the outer layer off once it is no
// bigger than the one beneath, lets pieces fall off, and stops at the bare stick's minimum.
#include "engine/assets/AssetReference.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/stick/Cotton.h"
#include "game/audio/GameSoundNames.h"
#include "game/audio/SoundPlayer.h"
#include "game/stick/PieceFilling.h"

#include <string>
#include <vector>

namespace zaffle {

namespace engine = varno::engine;
class Filling;
class StickController;

class CottonController final : public engine::Behaviour {
public:
    float m_speedScalePositive = 1.0f;
    float m_speedScaleNegative = 1.0f;
    float m_sizeCottonDefeat = 1.0f;
    float m_minSizeCotton = 1.0f;
    engine::Vector3 m_coefficientScale{1.0f, 0.5f, 1.0f};
    engine::AssetReference m_prefabCotton;
    engine::Ref<Cotton> m_defaultCotton;
    engine::Ref<engine::Transform> m_positionSpawnCotton;
    // Played when the candy loses a layer (a name of the audio database).
    std::string m_layerLostSound = sounds::kCandyShrink;
    // A contact sound is not repeated sooner than this.
    static constexpr double kContactSoundGap = 0.5;

    void Inject(engine::DiContainer& container) override;

    void Init(engine::Transform* startPositionCreatingPlatform);
    void SetupStickController(StickController& stick);
    // Adds a layer coloured by `filling`; it arrives on a later frame (its template loads).
    void CreateCotton(Filling& filling);
    void ScaleCottonController(bool positive);
    void EffectScaleKill();
    // Stops growing and shrinking; true when the outer layer is at least m_sizeCottonDefeat.
    bool CheckLevelComplete();

    const std::vector<engine::Ref<Cotton>>& AllCotton() const { return m_allCotton; }
    const std::vector<engine::Ref<PieceFilling>>& AllPieceFilling() const { return m_allPieceFilling; }
    Cotton* CurrentCotton() const { return m_currentCotton.Get(); }
    Filling* CurrentFilling() const { return m_currentFilling.Get(); }
    engine::Transform* PositionSpawnCotton() const { return m_positionSpawnCotton.Get(); }
    StickController* Stick() const { return m_stickController.Get(); }
    bool IsGrowing() const { return m_positiveScale.IsActive(); }
    bool IsShrinking() const { return m_negativeScale.IsActive(); }
    // Layer creations asked for and not arrived yet.
    int PendingLayers() const { return m_pendingLayers; }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void AddLayer(engine::GameObject& layerObject, const std::shared_ptr<engine::Material>& main,
                  const std::vector<std::shared_ptr<engine::Material>>& webs);
    void ShrinkCheck();
    void PlayContactSound(const Filling& filling);
    void PieceCheck();

    engine::DiContainer* m_container = nullptr;
    SoundPlayer m_sounds;
    std::string m_contactSound;  // the last one played, and when
    double m_contactSoundAt = 0.0;
    std::vector<engine::Ref<Cotton>> m_allCotton;
    std::vector<engine::Ref<PieceFilling>> m_allPieceFilling;
    engine::Ref<Cotton> m_currentCotton;
    engine::Ref<Filling> m_currentFilling;
    engine::Ref<engine::Transform> m_startPositionCreatingPlatform;
    engine::Ref<StickController> m_stickController;
    engine::TweenHandle m_positiveScale;
    engine::TweenHandle m_negativeScale;
    int m_pendingLayers = 0;
};

}  // namespace zaffle
