/*
 * Chooses sounds by the class of the panel that the signal bus reports. A shown panel may change
 * the music or play a sting, and then has its buttons and toggles subscribed; hiding it drops
 * those subscriptions. The current track and the sting flag carry over from one panel to the next,
 * which is how repeats are held back.
 */
#include "game/audio/screens/GameSounds.h"

#include "core/ui/PanelSignals.h"
#include "core/ui/UIPanel.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/GameSoundNames.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultPanelData.h"

#include <algorithm>

namespace zaffle {

void GameSounds::Inject(varno::engine::DiContainer& container) {
    m_sounds.Inject(container);
    auto& bus = container.Resolve<varno::engine::SignalBus>();
    // The subscriptions are members: they end with this object, so `this` outlives them.
    m_shown = bus.SubscribeScoped<varno::ShowPanelSignal>([this](const varno::ShowPanelSignal& signal) {
        if (signal.Panel) OnShown(*signal.Panel);
    });
    m_hidden = bus.SubscribeScoped<varno::HidePanelSignal>([this](const varno::HidePanelSignal& signal) {
        if (signal.Panel) OnHidden(*signal.Panel);
    });
}

void GameSounds::OnShown(varno::UIPanel& panel) {
    if (dynamic_cast<CustomMenuPanel*>(&panel)) {
        ChangeMusic(sounds::kMenuMusic);
    } else if (dynamic_cast<GamePanel*>(&panel)) {
        ChangeMusic(sounds::kLevelMusic);
        m_stingPlayed = false;
    } else if (auto* result = dynamic_cast<varno::ResultPanel*>(&panel)) {
        // After a lost level the result panel follows the lose panel, which had the sting.
        const auto& data = result->Data();
        // A result panel without data or arguments counts as a loss.
        PlaySting(data && data->Args && data->Args->IsWin ? sounds::kWin : sounds::kLose);
    } else if (dynamic_cast<varno::LosePanel*>(&panel)) {
        PlaySting(sounds::kLose);
    }
    // Outside the chain above, so panels of no special kind get tap sounds too.
    ListenToControls(panel);
}

void GameSounds::PlaySting(const char* name) {
    // Stays set until a GamePanel is shown, so of the lose and result panels only the first to
    // appear is heard.
    if (m_stingPlayed) return;
    m_stingPlayed = true;
    m_sounds.PlaySound(name);
}

void GameSounds::OnHidden(varno::UIPanel& panel) {
    // Also sweeps out entries whose panel reference has gone empty. Erasing an entry ends its
    // control subscriptions.
    std::erase_if(m_panels, [&panel](const Listened& listened) {
        return !listened.panel || listened.panel.Get() == &panel;
    });
}

void GameSounds::ChangeMusic(std::string_view name) {
    if (name == m_music) return;
    // The view copies no text, so the name must outlive this object; the sounds constants do.
    m_music = name;
    m_sounds.PlayMusic(name, kMusicFade);
}

void GameSounds::ListenToControls(varno::UIPanel& panel) {
    OnHidden(panel);  // shown again without hiding: listen once
    Listened listened{&panel, {}};
    auto tap = [this] { m_sounds.PlaySound(sounds::kButtonTap); };
    // Controls are gathered once, here: one added to the panel later stays silent until the panel
    // is shown again.
    for (auto* button : panel.gameObject().GetComponentsInChildren<varno::engine::Button>(true))
        listened.controls.push_back(button->onClick.SubscribeScoped(tap));
    for (auto* toggle : panel.gameObject().GetComponentsInChildren<varno::engine::Toggle>(true))
        listened.controls.push_back(toggle->onValueChanged.SubscribeScoped([tap](bool) { tap(); }));
    m_panels.push_back(std::move(listened));
}

}  // namespace zaffle
