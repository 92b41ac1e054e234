#pragma once
// CurtainSlide: moves the curtain picture as the curtain's animator plays. The animator
// only keeps states and clip time; this turns them into the curtain's place: covering the
// screen in "Closed", out of view at m_openPosition in "Open", and sliding between the two
// during "Opening" and "Closing" from wherever the curtain was when the clip began, so a
// request that reverses a half-finished move never makes the curtain jump.
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace varno::engine {
class Animator;
class RectTransform;
}  // namespace varno::engine

namespace zaffle {

class CurtainSlide : public varno::engine::Behaviour {
public:
    static constexpr const char* kClosedState = "Closed";
    static constexpr const char* kOpeningState = "Opening";
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kClosingState = "Closing";

    varno::engine::Animator* m_animator = nullptr;
    varno::engine::Vector2 m_closedPosition{0.0f, 0.0f};
    varno::engine::Vector2 m_openPosition{0.0f, 1920.0f};  // above the 1080x1920 screen
    varno::engine::Ease m_ease = varno::engine::Ease::InOutSine;

    // 0 covering the screen, 1 out of view.
    float Openness() const { return m_openness; }
    // Places the curtain for the animator's current state and clip time.
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnStateChanged(int layer);

    varno::engine::Ref<varno::engine::Animator> m_watched;
    varno::engine::EventToken m_stateChanged = varno::engine::kNoEventToken;
    float m_openness = 0.0f;
    float m_moveFrom = 0.0f;  // openness when the current move began
};

}  // namespace zaffle
