/*
 * Formats the record's measured value into the text field.
 */
#include "gamecore/result/TargetParameterWidget.h"

#include "engine/ui/Text.h"
#include "gamecore/result/CompositeFormat.h"

namespace varno {

void TargetParameterWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    TypedUiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // With no text field or no record, the text is left as it was.
    if (!m_targetParameterValueText || !Data()) return;
    m_targetParameterValueText->SetText(
        CompositeFormat::Format(m_targetParameterValueFormat, {Data()->TargetParameterValue}));
}

}  // namespace varno
