/*
 * Adds a button to the base class's debug options that asks the modules controller to show the
 * shop module with default arguments; without a controller the press does nothing.
 */
#include "game/shop/ShopDebugShow.h"

#include "core/modules/framework/ModulesController.h"
#include "shop/model/ShopModule.h"

namespace zaffle {

std::vector<engine::DebugOption> ShopDebugShow::Options() {
    std::vector<engine::DebugOption> options = ModuleDebugShow::Options();
    // The button captures this, so it must not be pressed once the object is gone.
    options.push_back(engine::DebugOption::Button(std::string(kCategory), std::string(kShopShow), [this] { ShopShow(); }));
    return options;
}

void ShopDebugShow::ShopShow() {
    if (m_modulesController)
        m_modulesController->TryShowModule(std::string(varno::ShopModule::ModuleName),
                                           std::make_shared<varno::ShopModule::ShowArgs>());
}

}  // namespace zaffle
