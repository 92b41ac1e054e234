/*
 * Ties the menu's shop button to the player's coins, the panels and the shop module. Showing the
 * widget subscribes to the coin count, and a change recomputes the red point until hiding drops
 * the subscription. A click hides the parent panel and asks the modules controller for the shop,
 * passing a close callback in the arguments. That callback later restores the parent panel,
 * through the widget if it still exists.
 */
#include "game/shop/ShopButtonWidget.h"

#include "core/modules/framework/ModulesController.h"
#include "core/modules/model/User.h"
#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/main/MenuPanelData.h"
#include "game/panels/PanelLookup.h"
#include "game/shop/ShopDebugShow.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopItemsConfig.h"
#include "shop/model/ShopModule.h"

namespace zaffle {

using namespace varno;

void ShopButtonWidget::Inject(engine::DiContainer& container) {
    m_uiManager = &container.Resolve<UIManager>();
    m_modulesController = &container.Resolve<ModulesController>();
    m_user = &container.Resolve<User>();
    m_shopConfig = &container.Resolve<ShopConfig>();
}

void ShopButtonWidget::ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) {
    ButtonWidget::ShowWidget(std::move(widgetData), immediate);
    // The previous subscription goes first, so repeated shows hold one coin subscription at a
    // time.
    m_coins.Dispose();
    if (m_user) m_coins = m_user->CoinsCountReactive().Subscribe([this](double) { UpdateRedPoint(); }, true);
    // This also covers a missing user: the point is then switched off.
    UpdateRedPoint();
}

void ShopButtonWidget::HideWidget(bool immediate) {
    m_coins.Dispose();
    ButtonWidget::HideWidget(immediate);
}

// A missing link in the chain (config, user, album tab, strategy, next item) leaves the point off.
// Equality counts as affordable: a price of 100 shows the point at 100 coins and hides it at 99.
void ShopButtonWidget::UpdateRedPoint() {
    if (!m_redPointRectTransform) return;
    bool affordable = false;
    if (m_shopConfig && m_user)
        if (auto* album = dynamic_cast<AlbumItemsConfig*>(m_shopConfig->GetTabConfig(ShopTabIndexes::PLATFORM_TAB_INDEX)))
            if (NextAlbumItemConfig* strategy = m_shopConfig->GetNextAlbumItemConfig())
                if (auto next = strategy->GetNextAlbumItem(*album); next && next->ShopItemConfig())
                    affordable = next->ShopItemConfig()->Price <= m_user->CoinsCount();
    m_redPointRectTransform->gameObject().SetActive(affordable);
}

bool ShopButtonWidget::IsRedPointShown() const {
    return m_redPointRectTransform && m_redPointRectTransform->gameObject().activeSelf();
}

// A ParentPanelId that is set wins; otherwise the menu panel's identifier is looked up. An empty
// result means there is no panel to hide or show, and the callers test for it.
std::string ShopButtonWidget::ParentPanel() const {
    if (!ParentPanelId.empty() || !m_uiManager) return ParentPanelId;
    return TryGuidOf(*m_uiManager, kMenuPanelFullName).value_or(std::string());
}

void ShopButtonWidget::OnClick() {
    if (!IsInteractable()) return;
    ButtonWidget::OnClick();
    m_showParentPanel = true;
    // Resolved here and copied into the callback, which can then still name the panel after the
    // widget is gone.
    const std::string parent = ParentPanel();
    if (m_uiManager && !parent.empty()) m_uiManager->HidePanel(parent);
    auto args = std::make_shared<ShopModule::ShowArgs>();
    args->StartTab = ShopTabIndexes::PLATFORM_TAB_INDEX;
    // The menu's object may go while the shop is open: its close then brings the menu back
    // through the panel manager, which the button only holds by handle too.
    engine::Ref<ShopButtonWidget> self(this);
    engine::Ref<UIManager> ui(m_uiManager);
    args->OnShopWindowClosed.Subscribe([self, ui, parent] {
        if (ShopButtonWidget* widget = self.Get()) return widget->OnShopWindowClosed();
        if (UIManager* manager = ui.Get(); manager && !parent.empty()) manager->ShowPanel(parent, std::make_shared<MenuPanelData>());
    });
    if (m_modulesController) m_modulesController->TryShowModule(std::string(ShopModule::ModuleName), args);
}

void ShopButtonWidget::OnShopWindowClosed() {
    if (!m_showParentPanel) return;
    // Cleared before the show, so a second close notice for the same press does nothing.
    m_showParentPanel = false;
    const std::string parent = ParentPanel();
    if (m_uiManager && !parent.empty()) m_uiManager->ShowPanel(parent, std::make_shared<MenuPanelData>());
}

}  // namespace zaffle
