/*
 * Declares a command that pairs one panel, held through a Ref, with shared ownership of the new
 * data, which keeps that data alive meanwhile.
 */
#pragma once
// Replaces a shown panel's data.
#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "engine/scene/Ref.h"

namespace varno {

class UpdatePanelCommand : public PanelCommand {
public:
    UpdatePanelCommand(UIPanel& panel, std::shared_ptr<UIPanelData> data);
    Kind CommandKind() const override { return Kind::Update; }

protected:
    void Start() override;

private:
    engine::Ref<UIPanel> m_target;
    std::shared_ptr<UIPanelData> m_data;
};

}  // namespace varno
