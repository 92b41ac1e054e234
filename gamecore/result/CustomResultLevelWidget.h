#pragma once
// CustomResultLevelWidget: the game's level widget. Its text is a localised term that
// names the level through the parameter "level_number" (for example
// "Level {[level_number]}"), so each language places the number where it reads well.
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"

namespace varno::engine {
class Localize;
}

namespace zaffle {

class CustomResultLevelWidget : public varno::TypedUiAnimatedWidget<varno::ResultLevelWidgetData> {
public:
    static constexpr const char* kLevelNumberParameter = "level_number";

    varno::engine::Localize* m_levelText = nullptr;

    void ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) override;
};

}  // namespace zaffle
