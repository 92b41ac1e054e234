#pragma once
// ResultNextButtonWidget: the "next" button of the result panel. A click hides the result
// panel when it is on screen, which moves the result sequence on to its next screen.
//
// The widget reaches the result panel through the panel manager only: by the GUID the
// panel table gives the result panel's class name (m_resultPanelFullName), so it needs no
// link to the panel class itself.
#include "core/ui/UiAnimatedWidget.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"

#include <string>

namespace varno::engine {
class Button;
}

namespace varno {

class UIManager;

// The panel table's name of the result panel class.
inline constexpr const char* kResultPanelFullName = "Varno.ResultScreen.UI.Panels.ResultPanel";

class ResultNextButtonWidget : public UiAnimatedWidget {
public:
    engine::Button* m_nextButton = nullptr;
    std::string m_resultPanelFullName = kResultPanelFullName;

    // The panel manager from the container (when bound there).
    void Inject(engine::DiContainer& container) override;
    void SetUiManager(UIManager* uiManager) { m_uiManager = uiManager; }

    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    void OnNextButtonClicked();

private:
    engine::Ref<UIManager> m_uiManager;
    engine::Subscription m_click;
};

}  // namespace varno
