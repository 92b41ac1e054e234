#pragma once
// Takes a hidden panel down: deinitialised, off its layer, destroyed, its layer destroyed
// with its last panel.
#include "core/ui/PanelCommand.h"
#include "engine/scene/Ref.h"

namespace varno {

class UIManager;

class UnloadPanelCommand : public PanelCommand {
public:
    UnloadPanelCommand(UIPanel& panel, UIManager& uiManager);
    Kind CommandKind() const override { return Kind::Unload; }

protected:
    void Start() override;

private:
    engine::Ref<UIPanel> m_target;
    UIManager& m_uiManager;
};

}  // namespace varno
