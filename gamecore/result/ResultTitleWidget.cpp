/*
 * Switches between the win and lose groups according to the record's outcome.
 */
#include "gamecore/result/ResultTitleWidget.h"

#include "engine/ui/RectTransform.h"

namespace varno {

void ResultTitleWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // No record counts as a defeat, so the lose group is the one shown.
    const bool isWin = Data() && Data()->IsWin;
    if (m_winGroupRectTransform) m_winGroupRectTransform->gameObject().SetActive(isWin);
    if (m_loseGroupRectTransform) m_loseGroupRectTransform->gameObject().SetActive(!isWin);
}

}  // namespace varno
