#pragma once
// StickController: the player's stick. The one input is a held finger: while it is down the
// stick dips (the animator's "FingerDown" goes to 1 and StickDip lowers the candy into the
// fillings) and spins; when it is lifted the stick rises and all growing or shrinking stops.
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/stick/CottonController.h"

#include <string_view>

namespace zaffle {

namespace engine = varno::engine;

inline constexpr std::string_view kFingerDownParameter = "FingerDown";
inline constexpr std::string_view kFinishTrigger = "finish";

class StickController final : public engine::Behaviour {
public:
    engine::Ref<CottonController> m_cottonController;
    float m_speedAminationDown = 1.0f;
    engine::Ease m_animationDownEase = engine::Ease::Linear;
    float m_speedRotation = 1.0f;
    engine::Ref<engine::Animator> m_stickAnimator;
    engine::Ref<engine::Transform> m_stickCorrectHeight;

    // A finger is held.
    bool IsTap = false;

    CottonController* GetCottonController() const { return m_cottonController.Get(); }
    float FingerDownValue() const { return m_valueAnimationFingerDown; }
    bool IsInputLive() const { return m_fingerDownToken != engine::kNoEventToken; }

    void OnStartGame();
    void OnEndGame();
    void PlayFinishAnimation();

    void HandleFingerDown();
    void HandleFingerUp();

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void OnDestroy() override { OnEndGame(); }

private:
    void TweenFingerDown(float to);
    void SetFingerDown(float value);
    void CorrectHeight();

    engine::TweenHandle m_tweenAnimationStickDown;
    engine::TweenHandle m_tweenStickRotation;
    float m_valueAnimationFingerDown = 0.0f;
    engine::Vector3 m_correctHeightPositionStick{0.0f};
    engine::EventToken m_fingerDownToken = engine::kNoEventToken;
    engine::EventToken m_fingerUpToken = engine::kNoEventToken;
};

}  // namespace zaffle
