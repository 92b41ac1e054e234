#pragma once
// AudioSwitchToggle: a toggle of the menu bound to one of the player's two audio switches.
// Whenever it is enabled it shows the switch as stored; flipping it writes the switch (so
// the sound or music goes off or on at once, and stays so in later runs). Without an audio
// service there is nothing to switch and the toggle hides.
//
// AddAudioToggles builds the menu's pair from the panel's layout values:
//   "m_soundToggle" / "m_musicToggle": { "size", "position", "color" (off),
//       "onColor", "label": { "text", "fontSize", "color" } }
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/audio/SoundPlayer.h"

#include <memory>

namespace varno::engine {
class Toggle;
class Transform;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

class AudioSwitchToggle final : public engine::Behaviour {
public:
    enum class Switch { Sound, Music };

    Switch m_switch = Switch::Sound;
    engine::Ref<engine::Toggle> m_toggle;

    void Inject(engine::DiContainer& container) override { m_audio.Inject(container); }
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnFlipped(bool on);

    SoundPlayer m_audio;
    engine::EventToken m_flipToken = engine::kNoEventToken;
};

struct AudioToggles {
    AudioSwitchToggle* sound = nullptr;
    AudioSwitchToggle* music = nullptr;
};

// The sound and music toggles of a panel, laid out from its template's values.
AudioToggles AddAudioToggles(const engine::ObjectTemplate& panel, engine::Transform& parent);

}  // namespace zaffle
