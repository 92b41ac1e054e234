#pragma once
// Warms a panel's template in the asset store so a later show finds it ready. The load is
// kept (not released): the store holds the template from then on.
#include "core/ui/PanelCommand.h"

namespace varno {

class AssetsProvider;

class LoadPanelCommand : public PanelCommand {
public:
    LoadPanelCommand(std::string panelGuid, AssetsProvider& assetsProvider)
        : PanelCommand(std::move(panelGuid)), m_assetsProvider(assetsProvider) {}
    Kind CommandKind() const override { return Kind::Load; }

protected:
    void Start() override;

private:
    AssetsProvider& m_assetsProvider;
};

}  // namespace varno
