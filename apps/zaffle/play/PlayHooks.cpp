#include "apps/zaffle/play/PlayHooks.h"

#include "core/modules/model/User.h"
#include "core/ui/PanelButtons.h"
#include "core/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/debug/TypeName.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/StateManagerProxy.h"

namespace zaffle::play {

namespace {

template <typename T>
T* FromProject() {
    if (!varno::engine::ProjectContext::HasInstance()) return nullptr;
    auto& context = varno::engine::ProjectContext::Instance();
    if (!context.IsInstalled()) return nullptr;
    return context.Container().TryResolve<T>();
}

varno::engine::Vector2 ScreenCentre() {
    return {varno::engine::Screen::Width() * 0.5f, varno::engine::Screen::Height() * 0.5f};
}

// "Varno.GameCore.UI.Panels.MenuPanel" answers to "MenuPanel" and to its full name.
bool NameMatches(std::string_view fullName, std::string_view wanted) {
    if (fullName == wanted) return true;
    auto dot = fullName.rfind('.');
    return dot != std::string_view::npos && fullName.substr(dot + 1) == wanted;
}

}  // namespace

varno::UIManager* EngineHooks::Ui() { return FromProject<varno::UIManager>(); }
varno::StateManagerProxy* EngineHooks::States() { return FromProject<varno::StateManagerProxy>(); }
varno::User* EngineHooks::Profile() { return FromProject<varno::User>(); }

void EngineHooks::Press() {
    m_down = true;
    varno::engine::Input::Current().PressFinger(ScreenCentre());
}

void EngineHooks::Release() {
    m_down = false;
    varno::engine::Input::Current().ReleaseFinger(ScreenCentre());
}

void EngineHooks::MoveFinger(float dx, float dy) {
    // Canvas units are those of the 1080x1920 reference canvas, scaled to the screen's height.
    const float scale = static_cast<float>(varno::engine::Screen::Height()) / 1920.0f;
    varno::engine::Input::Current().MoveFinger(ScreenCentre() + varno::engine::Vector2(dx * scale, dy * scale));
}

bool EngineHooks::Click(std::string_view path) {
    auto* ui = Ui();
    return ui && varno::PanelButtons::Click(*ui, path);
}

bool EngineHooks::TryClick(std::string_view path) {
    auto* ui = Ui();
    varno::engine::Button* button = ui ? varno::PanelButtons::Find(*ui, path) : nullptr;
    return button && button->Click();
}

bool EngineHooks::PanelShown(std::string_view panelClass) const {
    auto* ui = Ui();
    if (!ui) return false;
    for (const auto& [guid, panel] : ui->Panels()) {
        auto* shown = panel.Get();
        if (!shown || shown->State() != varno::UIPanel::PanelState::Show) continue;
        const char* name = shown->FullName();
        std::string className = varno::engine::ShortTypeName(typeid(*shown));
        if ((name && NameMatches(name, panelClass)) || className == panelClass) return true;
    }
    return false;
}

bool EngineHooks::InState(std::string_view stateClass) const {
    auto* states = States();
    varno::BaseGameState* state = states ? states->CurrentState() : nullptr;
    if (!state) return false;
    // "varno::MenuState" reads as "varno.MenuState".
    std::string fullName;
    for (char c : varno::engine::TypeNameOf(typeid(*state))) {
        if (c == ':') {
            if (fullName.empty() || fullName.back() != '.') fullName += '.';
        } else {
            fullName += c;
        }
    }
    return fullName == stateClass || varno::engine::ShortTypeName(typeid(*state)) == stateClass;
}

double EngineHooks::Time() const { return varno::engine::Engine::Current().Time().time; }
long long EngineHooks::Frame() const { return varno::engine::Engine::Current().Time().frameCount; }

}  // namespace zaffle::play
