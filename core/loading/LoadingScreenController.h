#pragma once
// The loading screen: a progress bar, an optional percentage label, and the publisher's
// logo, the game icon and the game name when the brand is shown.
//
// The display eases toward the current target every frame (linear interpolation by frame
// time x m_speed, the factor clamped to 0..1). A new target first makes the display jump
// to the previous target, so the bar never lags more than one band behind start-up.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace varno {

class LoadingScreenController : public engine::Behaviour {
public:
    // Activates the screen, resets the bar to 0 and "0%", and starts the display.
    void Initialize(bool showTolvexLogo);
    // Sets a new target p in 0..1.
    void ChangeProgress(float percent);
    // Stops the display on a full bar labelled "100%".
    void EndProgress();
    // Stops the display and deactivates the screen.
    void DeInitialize();
    // Stops the display only, leaving bar and label as they are.
    void StopUpdateProgress();

    // What is on display, the previous target and the current target.
    float PercentValue() const { return m_percentValue; }
    float OldValue() const { return m_oldValue; }
    float Progress() const { return m_progress; }
    bool IsUpdating() const;

    // Set in the scene.
    void SetProgressBar(engine::Slider* bar) { m_progressBar = bar; }
    void SetUsePercents(bool usePercents) { m_usePercents = usePercents; }
    void SetPercent(engine::Text* label) { m_percent = label; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetGameIcon(engine::Image* icon) { m_gameIcon = icon; }
    void SetIcons(std::string androidIcon, std::string iosIcon) {
        m_androidIcon = std::move(androidIcon);
        m_iosIcon = std::move(iosIcon);
    }
    void SetTolvexLogo(engine::GameObject* logo) { m_tolvexLogo = logo; }
    void SetGameNameText(engine::GameObject* gameName) { m_gameNameText = gameName; }
    float Speed() const { return m_speed; }
    bool UsePercents() const { return m_usePercents; }

    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Routine UpdateProgress();
    void Show(float value);

    engine::Ref<engine::Slider> m_progressBar;
    bool m_usePercents = true;
    engine::Ref<engine::Text> m_percent;
    float m_speed = 0.5f;
    engine::Ref<engine::Image> m_gameIcon;
    std::string m_androidIcon;
    std::string m_iosIcon;
    engine::Ref<engine::GameObject> m_tolvexLogo;
    engine::Ref<engine::GameObject> m_gameNameText;

    float m_percentValue = 0.0f;
    float m_oldValue = 0.0f;
    float m_progress = 1.0f;
    engine::RoutineHandle m_updateProgress;
};

}  // namespace varno
