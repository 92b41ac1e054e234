/*
 * Keeps the next button's click bound for one showing at most: ShowWidget subscribes, and the
 * click itself or HideWidget drops the subscription.
 */
#include "gamecore/result/ResultNextButtonWidget.h"

#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"

namespace varno {

void ResultNextButtonWidget::Inject(engine::DiContainer& container) {
    m_uiManager = &container.Resolve<UIManager>();
}

void ResultNextButtonWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // Showing twice without a hide in between must not leave two subscriptions.
    m_click.Dispose();
    if (m_nextButton) m_click = m_nextButton->onClick.SubscribeScoped([this] { OnNextButtonClicked(); });
}

void ResultNextButtonWidget::HideWidget(bool immediate) {
    m_click.Dispose();
    UiAnimatedWidget::HideWidget(immediate);
}

void ResultNextButtonWidget::OnNextButtonClicked() {
    // One click per showing: a second tap while the panel hides must not hide it again.
    m_click.Dispose();
    // The handle is empty when no manager was set or it has since gone; the click then does
    // nothing.
    UIManager* uiManager = m_uiManager.Get();
    if (!uiManager) return;
    const std::string guid = GuidOfPanel(uiManager->PanelGuids(), m_resultPanelFullName);
    if (uiManager->IsShow(guid)) uiManager->HidePanel(guid);
}

}  // namespace varno
