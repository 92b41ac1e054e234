#pragma once
// ResultTitleWidget: the result screen's header; shows the win group after a won level and
// the lose group otherwise.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

namespace varno::engine {
class RectTransform;
}

namespace varno {

class ResultTitleWidget : public TypedUiAnimatedWidget<ResultTitleWidgetData> {
public:
    engine::RectTransform* m_winGroupRectTransform = nullptr;
    engine::RectTransform* m_loseGroupRectTransform = nullptr;

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
};

}  // namespace varno
