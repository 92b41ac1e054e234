#pragma once
// FlyItemToUI: a single object that appears and then flies towards the interface along a
// curve that bows sideways as seen from the game camera. Modules use it to send a won item
// into its button.
//
//   item.ShowAppearanceAnimation(0.2f, 0.5f);
//   item.ShowFlyAnimation(camera.transform(), buttonWorldPosition, {-1, -1, 1, 1}, 0.8f, 0.6f,
//                         [](FlyItemToUI& landed) { Destroy(landed.gameObject()); });
//
// The landing callback is called exactly once per flight, also when the object is destroyed
// before it lands, so whoever waits for it is never left hanging.
#include "engine/math/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>

namespace varno::engine {
class Animator;
}

namespace varno {

class FlyItemToUI : public engine::Behaviour {
public:
    using Finished = std::function<void(FlyItemToUI& item)>;

    // After `delay` seconds, plays the appearance so that it lasts `duration` seconds. A new
    // call replaces one still waiting.
    void ShowAppearanceAnimation(float delay, float duration);
    // Replaces a running flight. After `delay` seconds flies from where the object is then to
    // `finishPosition` in `duration` seconds along a quadratic curve whose control point is
    // the midpoint moved by a random offset: x in [offsets.x, offsets.z], y in
    // [offsets.y, offsets.w], taken in the frame of (side, direction, camera forward).
    void ShowFlyAnimation(const engine::Transform& gameCamera, const engine::Vector3& finishPosition,
                          const engine::Vector4& flyOffsetPositions, float delay, float duration, Finished onFinished);

    bool IsFlying() const { return m_flyRunning; }

    // The point on the quadratic curve p0 -> control -> p2 at t (clamped to 0..1).
    static engine::Vector3 Bezier(const engine::Vector3& p0, const engine::Vector3& control, const engine::Vector3& p2,
                                  float t);

    FlyItemToUI() = default;
    // A copy takes the positions only: it finds its own animator and has no flight yet.
    FlyItemToUI(const FlyItemToUI& other);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FlyItemToUI>(*this); }

    // The object's own animator when not set.
    engine::Animator* m_Animator = nullptr;
    Finished OnPrevFinished;
    engine::Vector3 m_StartPosition{0.0f};
    engine::Vector3 m_OffsetPosition{0.0f};  // the curve's control point
    engine::Vector3 m_FinishPosition{0.0f};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Appearance(float delay, float duration);
    engine::Routine Flight(float delay, float duration);
    void Finish();

    engine::RoutineHandle m_appearanceRoutine{};
    engine::RoutineHandle m_flyRoutine{};
    bool m_appearanceRunning = false;
    bool m_flyRunning = false;
};

}  // namespace varno
