/*
 * Writes the level number into the text on each showing; without a text field or a record the text
 * stays as it was.
 */
#include "gamecore/result/ResultLevelWidget.h"

#include "engine/ui/Text.h"
#include "gamecore/result/CompositeFormat.h"

namespace varno {

void ResultLevelWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    if (!m_levelText || !Data()) return;
    m_levelText->SetText(CompositeFormat::Format(m_levelTextFormat, {Data()->LevelNumber}));
}

}  // namespace varno
