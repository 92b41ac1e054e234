#pragma once
// UIScreenSafeArea: keeps a full-screen rectangle inside the screen's safe area (notches,
// rounded corners), side by side as chosen, in the canvas scaler's reference space.
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace varno::engine {
class CanvasScaler;
class RectTransform;
}  // namespace varno::engine

namespace varno {

class UIScreenSafeArea : public engine::Behaviour {
public:
    engine::CanvasScaler* m_CanvasScaler = nullptr;           // found among the parents when not set
    engine::RectTransform* m_TargetRectTransform = nullptr;   // its own rectangle when not set
    bool m_LeftSide = true;
    bool m_RightSide = true;
    bool m_UpSide = true;
    bool m_BottomSide = true;

    void Resize();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { Resize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> m_deviceSubscriptions;
};

}  // namespace varno
