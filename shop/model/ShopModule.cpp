/*
 * Applies purchases, free grants and equipment changes to the user's profile, and hides the module
 * once the shop window is closed. The close handler captures the module, so OnShow subscribes it
 * and both OnHide and the destructor remove it.
 */
#include "shop/model/ShopModule.h"

#include "core/modules/framework/ModulesController.h"
#include "core/modules/model/User.h"
#include "shop/model/AbstractShopItemConfig.h"

namespace varno {

void ShopModule::OnInject(engine::DiContainer& container) {
    ModuleWithArgs::OnInject(container);
    m_user = &container.Resolve<User>();
    m_modulesController = &container.Resolve<ModulesController>();
}

void ShopModule::OnShow() {
    ModuleWithArgs::OnShow();
    // Kept apart from Args() so that LeaveArgs unsubscribes from the very object that was
    // subscribed to.
    m_subscribedArgs = Args();
    if (m_subscribedArgs) m_closeToken = m_subscribedArgs->OnShopWindowClosed.Subscribe([this] { OnShopWindowClosed(); });
}

void ShopModule::OnHide() {
    LeaveArgs();
    ModuleWithArgs::OnHide();
}

ShopModule::~ShopModule() { LeaveArgs(); }

void ShopModule::LeaveArgs() {
    // Resetting the pointer below makes a repeated call do nothing, which the destructor relies on
    // after OnHide.
    if (m_subscribedArgs) m_subscribedArgs->OnShopWindowClosed.Unsubscribe(m_closeToken);
    m_subscribedArgs.reset();
    m_closeToken = engine::kNoEventToken;
}

void ShopModule::OnShopWindowClosed() { m_modulesController->HideModule(std::string(ModuleName)); }

// Equality is enough: 300 coins buy an item priced 300 and leave 0.
bool ShopModule::CanBuyItem(const AbstractShopItemConfig& config) const { return m_user->CoinsCount() >= config.Price; }

void ShopModule::BuyItem(const AbstractShopItemConfig& config) {
    m_user->SetCoinsCount(m_user->CoinsCount() - config.Price);
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
}

void ShopModule::GetRewardItem(const AbstractShopItemConfig& config) {
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
}

void ShopModule::EquipItem(const AbstractShopItemConfig& config) {
    m_user->EquipItem(config.GetRewardItem(), true);
    m_user->Save();
}

void ShopModule::UnequipItem(const AbstractShopItemConfig& config) {
    // Goes by the identifier alone, whereas equipping hands over a newly made item.
    m_user->UnequipItem(config.Id());
    m_user->Save();
}

}  // namespace varno
