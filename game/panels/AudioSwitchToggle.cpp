/*
 * Builds the two audio toggles and keeps each in step with its switch in the audio manager.
 * AddAudioToggles makes the objects; on each one the component subscribes to flips in Awake,
 * copies the stored state into the view in OnEnable, and writes a flip back through OnFlipped. The
 * toggle must be assigned by the time Awake runs, or no subscription is made.
 */
#include "game/panels/AudioSwitchToggle.h"

#include "core/modules/audio/IAudioManager.h"
#include "core/ui/PanelBuilder.h"
#include "engine/ui/Toggle.h"

namespace zaffle {

using namespace varno::panel_builder;

void AudioSwitchToggle::Awake() {
    // The callback holds a Ref instead of a bare this, so a flip that arrives after the component
    // is gone finds null and does nothing.
    engine::Ref<AudioSwitchToggle> self(this);
    if (auto* toggle = m_toggle.Get())
        m_flipToken = toggle->onValueChanged.Subscribe([self](bool on) {
            if (auto* owner = self.Get()) owner->OnFlipped(on);
        });
}

void AudioSwitchToggle::OnEnable() {
    varno::IAudioManager* audio = m_audio.Audio();
    engine::Toggle* toggle = m_toggle.Get();
    if (!toggle) return;
    if (!audio) {
        gameObject().SetActive(false);
        return;
    }
    // A notifying set would come back through OnFlipped and write the value just read to the
    // manager.
    toggle->SetIsOnWithoutNotify(m_switch == Switch::Sound ? audio->IsSoundActive() : audio->IsMusicActive());
}

void AudioSwitchToggle::OnDestroy() {
    if (auto* toggle = m_toggle.Get()) toggle->onValueChanged.Unsubscribe(m_flipToken);
    m_flipToken = engine::kNoEventToken;
}

void AudioSwitchToggle::OnFlipped(bool on) {
    varno::IAudioManager* audio = m_audio.Audio();
    if (!audio) return;
    if (m_switch == Switch::Sound) audio->SetIsSoundActive(on);
    else audio->SetIsMusicActive(on);
}

namespace {

AudioSwitchToggle* AddToggle(const char* name, engine::Transform& parent, const Values& values,
                             AudioSwitchToggle::Switch which, engine::Vector2 position, const char* text) {
    GameObject* object = Box(name, parent, values, {240, 110}, position);
    AddImage(*object, values, engine::Color(0.78f, 0.76f, 0.82f, 0.9f));
    auto& toggle = object->AddComponent<engine::Toggle>();
    // The "on" fill: shown by the toggle only while its switch is on.
    GameObject* fill = Stretched("On", &object->transform());
    // The on tint is passed under "color", the key the box's own section uses for the off tint.
    Values onColor = Values::object();
    if (values.is_object() && values.contains("onColor")) onColor["color"] = values["onColor"];
    auto& fillImage = AddImage(*fill, onColor, engine::Color(0.55f, 0.8f, 0.95f, 1.0f));
    fillImage.SetRaycastTarget(false);
    toggle.SetGraphic(&fillImage);
    Values label = Read<Values>(values, "label", Values::object());
    // Defaults fill only the missing keys: a label giving just "fontSize" still gets the passed
    // text and white.
    if (!label.contains("text")) label["text"] = text;
    if (!label.contains("color")) label["color"] = {1.0, 1.0, 1.0, 1.0};
    Label("Label", object->transform(), label, {230, 100}, {0, 0}, 48)->SetRaycastTarget(false);
    auto& bound = object->AddComponent<AudioSwitchToggle>();
    bound.m_switch = which;
    bound.m_toggle = &toggle;
    return &bound;
}

}  // namespace

AudioToggles AddAudioToggles(const engine::ObjectTemplate& panel, engine::Transform& parent) {
    // Centres 280 apart with a default width of 240 leave a gap of 40.
    return {AddToggle("SoundToggle", parent, Section(panel, "m_soundToggle"), AudioSwitchToggle::Switch::Sound,
                      {-140, -820}, "Sound"),
            AddToggle("MusicToggle", parent, Section(panel, "m_musicToggle"), AudioSwitchToggle::Switch::Music,
                      {140, -820}, "Music")};
}

}  // namespace zaffle
