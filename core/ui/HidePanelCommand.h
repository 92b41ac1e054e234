#pragma once
// Plays a panel's hide animation and, once the panel reads Hide, unloads it; completes with
// the unload's result.
#include "core/ui/PanelCommand.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace varno {

class PanelCommandsFactory;

class HidePanelCommand : public PanelCommand {
public:
    HidePanelCommand(UIPanel& panel, bool isInstanceAnim, PanelCommandsFactory& factory);
    Kind CommandKind() const override { return Kind::Hide; }

protected:
    void Start() override;

private:
    engine::Routine WatchPanel(std::shared_ptr<ICommand> keepAlive);

    engine::Ref<UIPanel> m_target;
    bool m_isInstanceAnim;
    PanelCommandsFactory& m_unloadPanelCommandFactory;
};

}  // namespace varno
