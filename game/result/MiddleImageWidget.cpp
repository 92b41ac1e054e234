/*
 * Lets the base widget take the record first, then reads it through Data() to switch the picture.
 */
#include "game/result/MiddleImageWidget.h"

#include "engine/ui/Image.h"

namespace zaffle {

void MiddleImageWidget::ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    if (Data() && m_moneyImage) m_moneyImage->gameObject().SetActive(Data()->IsWin);
}

}  // namespace zaffle
