#pragma once
// ButtonWidget: an animated widget around one button. The button's clicks reach OnClick,
// which plays the click trigger on the optional target animator (a press bounce); the
// widget's show makes the button usable and its hide makes it unusable first, so a button
// sliding out cannot be pressed.
//
//   widget.AddListener([this] { OnPlay(); });   // extra click listeners, withdrawn one by one
#include "core/ui/UiAnimatedWidget.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace varno::engine {
class Animator;
}  // namespace varno::engine

namespace zaffle {

class ButtonWidget : public varno::UiAnimatedWidget {
public:
    static constexpr const char* kDefaultClickTrigger = "click";

    // Template settings.
    varno::engine::Button* m_button = nullptr;
    varno::engine::Animator* m_targetAnimator = nullptr;  // optional
    std::string m_clickTrigger = kDefaultClickTrigger;

    virtual void OnClick();
    // Activates or deactivates the widget's object.
    virtual void SetActive(bool isActive);

    // The button's interactable flag; false without a button.
    bool IsInteractable() const;
    // Does nothing without a button.
    void SetInteractable(bool interactable);

    // Listeners of the button's click, besides OnClick. Without a button nothing is added
    // (kNoEventToken). RemoveAllListeners withdraws those added here, never OnClick.
    varno::engine::EventToken AddListener(std::function<void()> action);
    bool RemoveListener(varno::engine::EventToken token);
    void RemoveAllListeners();

    void ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Read through a handle at tear-down: the button may be destroyed before the widget.
    varno::engine::Button* LiveButton() const;

    varno::engine::Ref<varno::engine::Button> m_buttonRef;
    varno::engine::EventToken m_clickToken = varno::engine::kNoEventToken;
    std::vector<varno::engine::EventToken> m_listeners;
};

}  // namespace zaffle
