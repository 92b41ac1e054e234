#pragma once
// GameSounds: the sounds of the game's screens. As panels show it changes the music - the
// menu's track with the menu, the level's with the in-level panel - plays one sting per
// level as its result comes up (the lose panel, or the result panel: win or lose as the level
// ended), and gives every button and toggle of a shown panel a tap; a panel's controls are
// let go when it hides. A track already playing is not restarted by its panel showing again.
//
// The track's own sounds come from the candy (CottonController) and the coins' landing from
// the result's coins widget. One instance, made by the container (bound in the program's
// installer); it listens to the panel signals from Inject until it is destroyed.
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"
#include "game/audio/SoundPlayer.h"

#include <string_view>
#include <vector>

namespace varno {
class UIPanel;
namespace engine {
class DiContainer;
}
}  // namespace varno

namespace zaffle {

class GameSounds {
public:
    static constexpr float kMusicFade = 0.6f;

    GameSounds() = default;
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    void Inject(varno::engine::DiContainer& container);

    // The track asked for last ("" before any).
    std::string_view Music() const { return m_music; }
    // Panels whose controls tap now.
    std::size_t ListenedPanels() const { return m_panels.size(); }

private:
    struct Listened {
        varno::engine::Ref<varno::UIPanel> panel;
        std::vector<varno::engine::Subscription> controls;
    };

    void OnShown(varno::UIPanel& panel);
    void OnHidden(varno::UIPanel& panel);
    void ChangeMusic(std::string_view name);
    void PlaySting(const char* name);
    void ListenToControls(varno::UIPanel& panel);

    SoundPlayer m_sounds;
    std::string_view m_music;
    std::vector<Listened> m_panels;
    bool m_stingPlayed = false;
    varno::engine::Subscription m_shown;
    varno::engine::Subscription m_hidden;
};

}  // namespace zaffle
