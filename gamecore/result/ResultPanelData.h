#pragma once
// The data the result screen's panels are shown with: the result panel reads the session's
// widget records, the lose and restart panels report "return to the menu" to whoever
// showed them (the result-screen controller then shows the result panel).
#include "core/ui/UIPanelData.h"

#include <functional>

namespace varno {

class SessionArgs;

struct ResultPanelData : UIPanelData {
    explicit ResultPanelData(SessionArgs* args) : Args(args) {}
    // The level attempt whose records the widgets show; owned by the game-core data model.
    SessionArgs* Args = nullptr;
};

struct LosePanelData : UIPanelData {
    // May be empty.
    std::function<void()> EventReturnToMenu;
};

struct RestartPanelData : LosePanelData {};

}  // namespace varno
