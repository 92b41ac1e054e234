#pragma once
// LeaderboardPositionWidget: the player's place as an ordinal ("1st!", "2nd", "3rd",
// "4th"), with a crown for the first place. Places beyond the ordinal list show no text.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

#include <string>
#include <vector>

namespace varno::engine {
class Image;
class Text;
}  // namespace varno::engine

namespace varno {

class LeaderboardPositionWidget : public TypedUiAnimatedWidget<LeaderboardPositionData> {
public:
    engine::Image* m_crownImage = nullptr;
    engine::Text* m_progressValueTextMeshProUGUI = nullptr;
    // Composite formats of places 1, 2, 3, ... filled with the place.
    std::vector<std::string> m_ordinalNumbers{"{0}st!", "{0}nd", "{0}rd", "{0}th"};

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
};

}  // namespace varno
