#include "core/ui/PanelCommand.h"

#include "core/ui/UIPanel.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

namespace varno {

namespace {
constexpr const char* KindName(PanelCommand::Kind kind) {
    switch (kind) {
        case PanelCommand::Kind::Load: return "LoadPanelCommand";
        case PanelCommand::Kind::Show: return "ShowPanelCommand";
        case PanelCommand::Kind::Hide: return "HidePanelCommand";
        case PanelCommand::Kind::Unload: return "UnloadPanelCommand";
        case PanelCommand::Kind::Update: return "UpdatePanelCommand";
        case PanelCommand::Kind::Change: return "ChangePanelCommand";
    }
    return "PanelCommand";
}

// Waits one frame, then starts the command unless it was canceled or started meanwhile.
// Holding the command here keeps it alive until then, so callers may let go of it.
engine::Routine StartNextFrame(std::shared_ptr<ICommand> keepAlive, PanelCommand* command, std::function<void()> start) {
    co_await engine::NextFrame{};
    if (!command->Canceled() && !command->Started()) start();
    (void)keepAlive;
}
}  // namespace

PanelCommand::PanelCommand(std::string panelId, UIPanel* panel) : m_panel(panel), m_panelId(std::move(panelId)) {}

void PanelCommand::Execute() {
    auto& routines = engine::Engine::Current().Get<engine::Routines>();
    routines.Start(StartNextFrame(KeepAlive(), this, [this] {
        m_started = true;
        Start();
    }));
}

void PanelCommand::Cancel() {
    m_canceled = true;
    OnCompleted(false);
}

std::string PanelCommand::ToString() const { return fmt::format("{} '{}'", KindName(CommandKind()), m_panelId); }

}  // namespace varno
