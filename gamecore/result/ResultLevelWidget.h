#pragma once
// ResultLevelWidget: the number of the level just played, in the widget's text format.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

#include <string>

namespace varno::engine {
class Text;
}

namespace varno {

class ResultLevelWidget : public TypedUiAnimatedWidget<ResultLevelWidgetData> {
public:
    engine::Text* m_levelText = nullptr;
    std::string m_levelTextFormat = "Level {0}";  // composite format of the level number

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
};

}  // namespace varno
