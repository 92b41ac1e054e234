// The commands that work on a panel already made: hide, unload, update and change, and the
// factory that makes all six.
#include "core/ui/ChangePanelCommand.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/LoadPanelCommand.h"
#include "core/ui/PanelCommandsFactory.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/UIManager.h"
#include "core/ui/UnloadPanelCommand.h"
#include "core/ui/UpdatePanelCommand.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"

namespace varno {

// ---- Hide ------------------------------------------------------------------------------

HidePanelCommand::HidePanelCommand(UIPanel& panel, bool isInstanceAnim, PanelCommandsFactory& factory)
    : PanelCommand(panel.PanelId(), &panel),
      m_target(&panel),
      m_isInstanceAnim(isInstanceAnim),
      m_unloadPanelCommandFactory(factory) {}

// Runs on the frame after Execute, so the panel may have gone in the meantime, and the command
// then completes with false. Otherwise the hide animation is begun and WatchPanel takes over,
// because completion comes only after the panel has also been unloaded.
void HidePanelCommand::Start() {
    UIPanel* panel = m_target.Get();
    if (!panel) {
        Complete(false);
        return;
    }
    panel->HidePanel(m_isInstanceAnim);
    // KeepAlive passes shared ownership to the routine, so the command lives through the animation
    // even if its creator has dropped it.
    engine::Engine::Current().Get<engine::Routines>().Start(WatchPanel(KeepAlive()));
}

// Polls the panel once per frame until its state is Hide, then chains an unload command and takes
// over its result. As an example, Execute on frame 10 gives Start on frame 11 and the first state
// check on frame 12 at the earliest. A panel that disappears while it is being watched ends the
// command with false.
engine::Routine HidePanelCommand::WatchPanel(std::shared_ptr<ICommand> keepAlive) {
    while (true) {
        co_await engine::NextFrame{};
        UIPanel* panel = m_target.Get();
        if (!panel) {
            Complete(false);
            co_return;
        }
        if (panel->State() == UIPanel::PanelState::Hide) break;
    }
    // The target was checked in this same pass of the loop, with no wait since, so it can be
    // dereferenced here without another check.
    auto unload = m_unloadPanelCommandFactory.CreateUnload(*m_target.Get());
    // The handler's copy of keepAlive holds this command after the routine has ended, since the
    // unload starts a frame later and reports back through `this`. Subscribing comes before
    // Execute so that the result cannot be missed.
    unload->Completed.Subscribe([this, keepAlive](ICommand&, bool result) { Complete(result); });
    unload->Execute();
}

// ---- Unload ----------------------------------------------------------------------------

UnloadPanelCommand::UnloadPanelCommand(UIPanel& panel, UIManager& uiManager)
    : PanelCommand(panel.PanelId(), &panel), m_target(&panel), m_uiManager(uiManager) {}

// A panel that is already gone counts as unloaded, so the result is true either way. Hide and
// update differ here: they report false when their panel is missing.
void UnloadPanelCommand::Start() {
    if (UIPanel* panel = m_target.Get()) m_uiManager.UnloadNow(*panel);
    Complete(true);
}

// ---- Update ----------------------------------------------------------------------------

UpdatePanelCommand::UpdatePanelCommand(UIPanel& panel, std::shared_ptr<UIPanelData> data)
    : PanelCommand(panel.PanelId(), &panel), m_target(&panel), m_data(std::move(data)) {}

// Hands the data to the panel and completes in the same call, with no routine to wait for. The
// data pointer is passed on as it is, null included.
void UpdatePanelCommand::Start() {
    UIPanel* panel = m_target.Get();
    if (!panel) {
        Complete(false);
        return;
    }
    panel->UpdatePanel(m_data);
    Complete(true);
}

// ---- Change ----------------------------------------------------------------------------

ChangePanelCommand::ChangePanelCommand(UIPanel& panelToHide, std::string showGuid, engine::Component* uiCamera,
                                       std::shared_ptr<UIPanelData> data, engine::DiContainer* container,
                                       bool isInstanceAnim, PanelCommandsFactory& factory)
    : PanelCommand(std::move(showGuid), &panelToHide),
      m_panelToHide(&panelToHide),
      m_uiCamera(uiCamera),
      m_data(std::move(data)),
      m_container(container),
      m_isInstanceAnim(isInstanceAnim),
      m_factory(factory) {}

// Shows the new panel and hides the old one as soon as the new template has loaded, so the old
// panel stays up while loading runs. If the load fails, PanelLoadedEvent is not raised and the old
// panel is left alone. PanelId() is the panel to show, while Panel() was set to the one to hide.
void ChangePanelCommand::Start() {
    auto show = m_factory.CreateShow(PanelId(), m_uiCamera, m_data, m_container, m_isInstanceAnim);
    // Both handlers hold this command through `self`. The command does not store the show command
    // in return, so the two do not own each other in a cycle.
    auto self = KeepAlive();
    // The old panel is looked up only when the event fires, as it may have been destroyed during
    // the load. The hide runs on its own: its result is not awaited and does not affect this
    // command's result.
    show->PanelLoadedEvent.Subscribe([this, self] {
        if (UIPanel* old = m_panelToHide.Get()) m_factory.CreateHide(*old, m_isInstanceAnim)->Execute();
    });
    show->Completed.Subscribe([this, self](ICommand&, bool result) { Complete(result); });
    show->Execute();
}

// ---- Factory ---------------------------------------------------------------------------

std::shared_ptr<LoadPanelCommand> PanelCommandsFactory::CreateLoad(const std::string& panelGuid) {
    return std::make_shared<LoadPanelCommand>(panelGuid, m_assetsProvider);
}

// The camera and the container are kept as raw pointers and read only once the template has
// loaded, so both must outlive that wait. A null container is allowed and means the panel is
// instantiated without injection.
std::shared_ptr<ShowPanelCommand> PanelCommandsFactory::CreateShow(const std::string& panelGuid,
                                                                   engine::Component* uiCamera,
                                                                   std::shared_ptr<UIPanelData> data,
                                                                   engine::DiContainer* container,
                                                                   bool isInstanceAnim) {
    return std::make_shared<ShowPanelCommand>(panelGuid, uiCamera, std::move(data), container, isInstanceAnim,
                                              m_assetsProvider, m_uiManager);
}

std::shared_ptr<HidePanelCommand> PanelCommandsFactory::CreateHide(UIPanel& panel, bool isInstanceAnim) {
    // Passing the factory itself lets the hide command create its unload through the virtual
    // CreateUnload, so an override in a subclass applies to that nested step too.
    return std::make_shared<HidePanelCommand>(panel, isInstanceAnim, *this);
}

std::shared_ptr<UnloadPanelCommand> PanelCommandsFactory::CreateUnload(UIPanel& panel) {
    return std::make_shared<UnloadPanelCommand>(panel, m_uiManager);
}

std::shared_ptr<UpdatePanelCommand> PanelCommandsFactory::CreateUpdate(UIPanel& panel,
                                                                       std::shared_ptr<UIPanelData> data) {
    return std::make_shared<UpdatePanelCommand>(panel, std::move(data));
}

std::shared_ptr<ChangePanelCommand> PanelCommandsFactory::CreateChange(UIPanel& panelToHide,
                                                                       const std::string& showGuid,
                                                                       engine::Component* uiCamera,
                                                                       std::shared_ptr<UIPanelData> data,
                                                                       engine::DiContainer* container,
                                                                       bool isInstanceAnim) {
    // The change command calls back into this factory for its show and hide steps, so it must not
    // outlive the factory.
    return std::make_shared<ChangePanelCommand>(panelToHide, showGuid, uiCamera, std::move(data), container,
                                                isInstanceAnim, *this);
}

}  // namespace varno
