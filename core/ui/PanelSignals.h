#pragma once
// The panel signals of the bus. Declared by the UI installer with optional subscribers.
#include <memory>

namespace varno {

class UIPanel;
class HidePanelCommand;

// A panel has started its show animation.
struct ShowPanelSignal {
    UIPanel* Panel = nullptr;
};

// A panel has started its hide animation.
struct HidePanelSignal {
    UIPanel* Panel = nullptr;
};

// The manager has just started hiding a panel with this command.
struct StartHidePanelSignal {
    UIPanel* Panel = nullptr;
    std::shared_ptr<HidePanelCommand> Command;
};

}  // namespace varno
