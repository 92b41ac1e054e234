/*
 * Declares one virtual creation method per panel command and holds the two services those commands
 * work with. Each method only builds a command; nothing happens until the caller runs Execute on
 * it. The hide and change commands keep a reference to the factory and use it later to create
 * their follow-up commands, so an override also reaches those nested steps.
 */
#pragma once
// Makes the six panel commands for a manager. Subclass it to change how a request is
// carried out (a test double, a logging variant); the manager uses whichever it is given.
#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"

#include <memory>
#include <string>

namespace varno::engine {
class Component;
class DiContainer;
}  // namespace varno::engine

namespace varno {

class AssetsProvider;
class ChangePanelCommand;
class HidePanelCommand;
class LoadPanelCommand;
class ShowPanelCommand;
class UIManager;
class UnloadPanelCommand;
class UpdatePanelCommand;

class PanelCommandsFactory {
public:
    PanelCommandsFactory(AssetsProvider& assetsProvider, UIManager& uiManager)
        : m_assetsProvider(assetsProvider), m_uiManager(uiManager) {}
    virtual ~PanelCommandsFactory() = default;

    // Takes a panel id rather than a panel, as does CreateShow, because no instance is needed yet.
    // The methods below that take a UIPanel& need an existing one.
    virtual std::shared_ptr<LoadPanelCommand> CreateLoad(const std::string& panelGuid);
    virtual std::shared_ptr<ShowPanelCommand> CreateShow(const std::string& panelGuid, engine::Component* uiCamera,
                                                         std::shared_ptr<UIPanelData> data,
                                                         engine::DiContainer* container, bool isInstanceAnim);
    virtual std::shared_ptr<HidePanelCommand> CreateHide(UIPanel& panel, bool isInstanceAnim);
    virtual std::shared_ptr<UnloadPanelCommand> CreateUnload(UIPanel& panel);
    virtual std::shared_ptr<UpdatePanelCommand> CreateUpdate(UIPanel& panel, std::shared_ptr<UIPanelData> data);
    // Mixes both forms: `panelToHide` is an existing panel, `showGuid` names the one to load and
    // show in its place.
    virtual std::shared_ptr<ChangePanelCommand> CreateChange(UIPanel& panelToHide, const std::string& showGuid,
                                                             engine::Component* uiCamera,
                                                             std::shared_ptr<UIPanelData> data,
                                                             engine::DiContainer* container, bool isInstanceAnim);

private:
    // Neither service is owned. Both must outlive the factory and the commands that received these
    // references from it.
    AssetsProvider& m_assetsProvider;
    UIManager& m_uiManager;
};

}  // namespace varno
