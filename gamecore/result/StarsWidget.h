#pragma once
// StarsWidget: a curved row of AllStarsCount stars of which the first ActiveStarsCount
// light up - one after another when animated (after m_animationStarsDelay, then every
// m_animationStarDelay seconds), all at once otherwise. The others are put out, so a row
// reused for a worse result never keeps a star from the last one.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

#include <vector>

namespace varno {

class UICurveLayoutGroup;
class UIStarElement;

class StarsWidget : public TypedUiAnimatedWidget<StarsWidgetData> {
public:
    UICurveLayoutGroup* m_uiCurveLayoutGroup = nullptr;  // its first child is the star template
    float m_animationStarsDelay = 0.5f;
    float m_animationStarDelay = 0.2f;

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;

    // The stars of the row as shown last, in order.
    std::vector<UIStarElement*> Stars() const;
};

}  // namespace varno
