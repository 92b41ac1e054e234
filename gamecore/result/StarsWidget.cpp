/*
 * Sizes the curved row to the record's star count, then triggers each star's lit or unlit look by
 * its position.
 */
#include "gamecore/result/StarsWidget.h"

#include "core/ui/TransformExtension.h"
#include "gamecore/result/UICurveLayoutGroup.h"
#include "gamecore/result/UIStarElement.h"

namespace varno {

void StarsWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    if (!m_uiCurveLayoutGroup || !Data()) return;
    const StarsWidgetData data = *Data();
    // The row is resized before the stars are collected, so the list matches the new count.
    m_uiCurveLayoutGroup->SetCellsCount(data.AllStarsCount);
    const std::vector<UIStarElement*> stars = Stars();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        UIStarElement* star = stars[i];
        if (!star) continue;
        if (static_cast<int>(i) >= data.ActiveStarsCount) {
            star->HideForce();
        } else if (data.IsAnimate) {
            // With the default delays the third star, index 2, waits 0.5 + 0.2 * 2 = 0.9 seconds.
            star->Show(m_animationStarsDelay + m_animationStarDelay * static_cast<float>(i));
        } else {
            star->ShowForce();
        }
    }
}

// A child without a star component stays in the list as null, so the indices still match the
// positions in the row.
std::vector<UIStarElement*> StarsWidget::Stars() const {
    std::vector<UIStarElement*> stars;
    if (!m_uiCurveLayoutGroup) return stars;
    for (engine::Transform* child : TransformExtension::GetActiveChildren(m_uiCurveLayoutGroup->transform()))
        stars.push_back(child->GetComponent<UIStarElement>());
    return stars;
}

}  // namespace varno
