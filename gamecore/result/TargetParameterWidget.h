#pragma once
// TargetParameterWidget: one measured value of the level in the widget's text format.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

#include <string>

namespace varno::engine {
class Text;
}

namespace varno {

class TargetParameterWidget : public TypedUiAnimatedWidget<TargetParameterWidgetData> {
public:
    engine::Text* m_targetParameterValueText = nullptr;
    std::string m_targetParameterValueFormat = "{0:0.00} CpS";

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
};

}  // namespace varno
