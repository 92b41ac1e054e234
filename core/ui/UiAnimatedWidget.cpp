/*
 * Shows and hides a widget, holding its data only between the two calls; hiding drops it without
 * waiting for the animation.
 */
#include "core/ui/UiAnimatedWidget.h"

namespace varno {

void UiAnimatedWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    m_isShowed.SetValue(true);
    m_baseData = std::move(widgetData);
    m_uiPanelAnimator.PlayShow(immediate);
}

void UiAnimatedWidget::HideWidget(bool immediate) {
    m_uiPanelAnimator.PlayHide(immediate);
    m_baseData.reset();
    m_isShowed.SetValue(false);
}

}  // namespace varno
