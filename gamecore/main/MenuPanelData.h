#pragma once
// The data the menu panel is shown with, and the name the panel table knows the menu
// panel by (the game's own menu panel shares its identifier).
#include "core/ui/UIPanelData.h"

namespace varno {

inline constexpr const char* kMenuPanelFullName = "Varno.GameCore.UI.Panels.MenuPanel";

class MenuPanelData : public UIPanelData {
public:
    MenuPanelData() = default;
    explicit MenuPanelData(bool levelCompleted) : LevelCompleted(levelCompleted) {}

    // The previous game state was a level completion.
    bool LevelCompleted = false;
};

}  // namespace varno
