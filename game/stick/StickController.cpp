#include "game/stick/StickController.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/stick/StickDip.h"

namespace zaffle {

void StickController::OnStartGame() {
    OnEndGame();
    auto& input = engine::Input::Current();
    m_fingerDownToken = input.FingerDown.Subscribe([this](engine::Vector2) { HandleFingerDown(); });
    m_fingerUpToken = input.FingerUp.Subscribe([this](engine::Vector2) { HandleFingerUp(); });
    if (CottonController* cotton = m_cottonController.Get()) cotton->SetupStickController(*this);
}

void StickController::OnEndGame() {
    if (auto* engine = engine::Engine::TryCurrent(); engine && m_fingerDownToken != engine::kNoEventToken) {
        auto& input = engine->Get<engine::Input>();
        input.FingerDown.Unsubscribe(m_fingerDownToken);
        input.FingerUp.Unsubscribe(m_fingerUpToken);
    }
    m_fingerDownToken = m_fingerUpToken = engine::kNoEventToken;
    if (m_tweenAnimationStickDown.IsActive()) m_tweenAnimationStickDown.Kill();
    if (m_tweenStickRotation.IsActive()) m_tweenStickRotation.Kill();
}

void StickController::PlayFinishAnimation() {
    if (auto* animator = m_stickAnimator.Get()) animator->SetTrigger(kFinishTrigger);
    // The person holds the stick now: it no longer dips towards the track.
    if (auto* dip = GetComponent<StickDip>()) dip->SetEnabled(false);
}

void StickController::HandleFingerDown() {
    IsTap = true;
    TweenFingerDown(1.0f);

    if (m_tweenStickRotation.IsActive()) m_tweenStickRotation.Kill();
    engine::Transform* spinning = m_stickCorrectHeight.Get();
    if (!spinning) return;
    // A rise still under way would fight the spin for the lift.
    engine::Engine::Current().Get<engine::Tweens>().Kill(spinning);
    spinning->SetLocalRotation(engine::IdentityRotation());
    m_tweenStickRotation = engine::DOLocalRotate(*spinning, {360.0f, 0.0f, 0.0f}, m_speedRotation,
                                                 engine::RotateMode::FastBeyond360)
                               .SetEase(engine::Ease::Linear)
                               .SetLoops(-1, engine::LoopType::Restart)
                               .SetLink(*this)
                               .OnUpdate([this] { CorrectHeight(); });
}

void StickController::HandleFingerUp() {
    IsTap = false;
    if (m_tweenStickRotation.IsActive()) m_tweenStickRotation.Kill();
    if (CottonController* cotton = m_cottonController.Get()) cotton->EffectScaleKill();
    TweenFingerDown(0.0f);
    if (engine::Transform* spinning = m_stickCorrectHeight.Get())
        engine::DOLocalMove(*spinning, engine::Vector3(0.0f), m_speedAminationDown)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(*this);
}

void StickController::TweenFingerDown(float to) {
    // An earlier dip tween is left running, as the dip and the rise may overlap briefly.
    m_tweenAnimationStickDown =
        engine::Engine::Current()
            .Get<engine::Tweens>()
            .To([this] { return m_valueAnimationFingerDown; }, [this](float v) { SetFingerDown(v); }, to,
                m_speedAminationDown)
            .SetEase(m_animationDownEase)
            .SetLink(*this);
}

void StickController::SetFingerDown(float value) {
    m_valueAnimationFingerDown = value;
    if (auto* animator = m_stickAnimator.Get()) animator->SetFloat(kFingerDownParameter, value);
}

// The spinning part rides a tenth of the outer layer's growth above size 1, so the candy
// keeps its place over the platform as it fattens. Moved only when the size changed, so
// the spin's per-frame update allocates nothing.
void StickController::CorrectHeight() {
    CottonController* cotton = m_cottonController.Get();
    Cotton* current = cotton ? cotton->CurrentCotton() : nullptr;
    engine::Transform* spinning = m_stickCorrectHeight.Get();
    if (!current || !spinning) return;
    const engine::Vector3 lift(0.0f, (current->Size() - 1.0f) / 10.0f, 0.0f);
    if (lift == m_correctHeightPositionStick && spinning->localPosition() == lift) return;
    m_correctHeightPositionStick = lift;
    spinning->SetLocalPosition(lift);
}

}  // namespace zaffle
