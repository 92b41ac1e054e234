#include "gamecore/result/CustomResultLevelWidget.h"

#include "engine/l10n/Localize.h"

#include <string>

namespace zaffle {

void CustomResultLevelWidget::ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    if (!m_levelText || !Data()) return;
    // Localised even while the text's object is still inactive, so it never shows a stale number.
    m_levelText->SetParameter(kLevelNumberParameter, std::to_string(Data()->LevelNumber), false);
    m_levelText->OnLocalize();
}

}  // namespace zaffle
