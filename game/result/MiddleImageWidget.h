#pragma once
// MiddleImageWidget: the picture in the middle of the game's lose panel. Given a title
// record, it shows the coins picture only after a win; shown without one it leaves the
// picture as the layout made it.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

namespace varno::engine {
class Image;
}

namespace zaffle {

class MiddleImageWidget : public varno::TypedUiAnimatedWidget<varno::ResultTitleWidgetData> {
public:
    varno::engine::Image* m_moneyImage = nullptr;

    void ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) override;
};

}  // namespace zaffle
