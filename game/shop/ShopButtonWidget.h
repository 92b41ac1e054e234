#pragma once
// ShopButtonWidget: the menu's shop button. Pressing it hides the menu and opens the shop
// on its first tab; closing the shop brings the menu back (afresh: no rate-us request). A
// red point shows while the next album item of the first tab costs no more than the coins
// held, and follows the coins while the button is shown.
#include "engine/runtime/Disposable.h"
#include "game/panels/ButtonWidget.h"

#include <memory>
#include <string>

namespace varno {
class ModulesController;
class ShopConfig;
class UIManager;
class User;
namespace engine {
class DiContainer;
class RectTransform;
}  // namespace engine
}  // namespace varno

namespace zaffle {

class ShopButtonWidget final : public ButtonWidget {
public:
    // Template settings.
    varno::engine::RectTransform* m_redPointRectTransform = nullptr;  // optional
    bool m_showParentPanel = false;
    // The panel hidden while the shop is open: the menu's identifier by default.
    std::string ParentPanelId;

    void Inject(varno::engine::DiContainer& container) override;
    void ShowWidget(std::shared_ptr<varno::UIPanelData> widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;
    void OnClick() override;
    void UpdateRedPoint();
    bool IsRedPointShown() const;

private:
    void OnShopWindowClosed();
    std::string ParentPanel() const;

    varno::UIManager* m_uiManager = nullptr;
    varno::ModulesController* m_modulesController = nullptr;
    varno::User* m_user = nullptr;
    varno::ShopConfig* m_shopConfig = nullptr;
    varno::engine::Subscription m_coins;
};

}  // namespace zaffle
