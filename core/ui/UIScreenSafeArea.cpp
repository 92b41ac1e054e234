/*
 * Converts the screen's safe rectangle into offsets of a UI rectangle. Resize does the work, on
 * Awake and on each resolution or orientation event while the component is enabled. It looks up a
 * missing scaler or rectangle and keeps what it finds; if either is still absent, or the screen
 * has no size, the offsets stay as they were.
 */
#include "core/ui/UIScreenSafeArea.h"

#include "core/ui/DeviceChange.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace varno {

std::unique_ptr<engine::Component> UIScreenSafeArea::Clone() const {
    // The copy finds its own scaler and rectangle; only the side switches carry over.
    auto copy = std::make_unique<UIScreenSafeArea>();
    copy->m_LeftSide = m_LeftSide;
    copy->m_RightSide = m_RightSide;
    copy->m_UpSide = m_UpSide;
    copy->m_BottomSide = m_BottomSide;
    return copy;
}

void UIScreenSafeArea::OnEnable() {
    m_deviceSubscriptions.push_back(DeviceChange::OnResolutionChange().SubscribeScoped([this](engine::Vector2) { Resize(); }));
    m_deviceSubscriptions.push_back(
        DeviceChange::OnOrientationChange().SubscribeScoped([this](engine::DeviceOrientation) { Resize(); }));
}

// The callbacks capture this, so dropping the subscriptions here keeps them from resizing a
// disabled component.
void UIScreenSafeArea::OnDisable() { m_deviceSubscriptions.clear(); }

void UIScreenSafeArea::Resize() {
    if (!m_CanvasScaler) m_CanvasScaler = GetComponentInParent<engine::CanvasScaler>(true);
    if (!m_TargetRectTransform) m_TargetRectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!m_CanvasScaler || !m_TargetRectTransform) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (w <= 0.0f || h <= 0.0f) return;
    const engine::Vector2 reference = m_CanvasScaler->referenceResolution();
    // Pixels become a share of the screen, then reference units: a left inset of 100 on a width of
    // 2000, with a reference width of 1000, gives 50.
    const engine::Vector2 bottomLeft(m_LeftSide ? safe.x / w * reference.x : 0.0f,
                                     m_BottomSide ? safe.y / h * reference.y : 0.0f);
    // Negative values pull the max corner inward: width 2000 with safe x 100 and safe width 1800
    // leaves 100 on the right, giving -50.
    const engine::Vector2 topRight(m_RightSide ? -(w - safe.width - safe.x) / w * reference.x : 0.0f,
                                   m_UpSide ? -(h - safe.height - safe.y) / h * reference.y : 0.0f);
    m_TargetRectTransform->SetOffsetMin(bottomLeft);
    m_TargetRectTransform->SetOffsetMax(topRight);
}

}  // namespace varno
