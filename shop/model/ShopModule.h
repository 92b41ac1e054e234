#pragma once
// ShopModule ("ShopModule"): the shop's logic part and its operations on the profile. Every
// operation that changes the profile saves it at once. Buying does not check the balance:
// the screens ask CanBuyItem first and show "not_enough_money" otherwise.
//
// Whoever opens the shop shows "ShopModule" with ShowArgs; the shop panel raises
// OnShopWindowClosed when the player closes it, and the module then hides itself.
//
//   auto args = std::make_shared<ShopModule::ShowArgs>();
//   args->StartTab = 0;
//   args->OnShopWindowClosed.Subscribe([] { ShowMenuAgain(); });
//   modulesController.TryShowModule("ShopModule", args);
#include "core/modules/framework/ModuleShowValidator.h"
#include "core/modules/framework/ModuleWithArgs.h"
#include "engine/reactive/Event.h"

#include <string_view>
#include <tuple>

namespace varno {

class AbstractShopItemConfig;
class ModulesController;
class User;

class ShopModuleShowArgs final : public BaseModule::AbstractArgs {
public:
    // Raised when the player closes the shop window.
    engine::Event<> OnShopWindowClosed;
    // The tab shown first.
    int StartTab = 0;
};

class ShopModule final : public ModuleWithArgs<ShopModuleShowArgs> {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Shop.ShopModule";
    static constexpr std::string_view ModuleName = "ShopModule";
    using ShowArgs = ShopModuleShowArgs;
    using ClassChain = std::tuple<ShopModule, ModuleWithArgs<ShopModuleShowArgs>>;

    ~ShopModule() override;

    // Always allows showing.
    class Validator final : public ModuleShowValidatorArgs<ShowArgs> {
    public:
        static constexpr std::string_view AssetTypeName = "ShopModuleValidator";

    protected:
        bool CanShowArgs(const std::shared_ptr<ShowArgs>&) override { return true; }
    };

    bool CanBuyItem(const AbstractShopItemConfig& config) const;
    void BuyItem(const AbstractShopItemConfig& config);
    void BuyRandomItem(const AbstractShopItemConfig& config) { BuyItem(config); }
    // Grants the item without charging (free items, rewarded videos).
    void GetRewardItem(const AbstractShopItemConfig& config);
    // Equips a fresh item of the configuration, unequipping the equipped item of its class.
    void EquipItem(const AbstractShopItemConfig& config);
    void UnequipItem(const AbstractShopItemConfig& config);

protected:
    void OnInject(engine::DiContainer& container) override;
    void OnShow() override;
    void OnHide() override;
    void BindClassChain(engine::DiContainer& c) override { BindChain<ShopModule>(c); }

private:
    void OnShopWindowClosed();
    // The arguments may outlive the module: its handler leaves them when it hides or goes.
    void LeaveArgs();

    User* m_user = nullptr;
    ModulesController* m_modulesController = nullptr;
    std::shared_ptr<ShowArgs> m_subscribedArgs;
    engine::EventToken m_closeToken = engine::kNoEventToken;
};

}  // namespace varno
