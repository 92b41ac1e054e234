/*
 * Walks the shop's tabs, adds the default items that the loaded profile lacks, equips one where
 * its class has nothing equipped, and saves the profile once at the end.
 */
#include "shop/model/DefaultItemsInstaller.h"

#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "shop/model/AbstractShopItemConfig.h"
#include "shop/model/ShopConfig.h"

#include <typeinfo>

namespace varno {

void DefaultItemsInstaller::Inject(engine::DiContainer& container) {
    m_user = &container.Resolve<User>();
    m_shopConfig = &container.Resolve<ShopConfig>();
}

void DefaultItemsInstaller::Initialize() {
    m_user->Load();
    for (int tab = 0; tab < m_shopConfig->TabsCount(); ++tab) {
        for (const auto& entry : m_shopConfig->GetTabConfig(tab)->Items()) {
            auto* config = dynamic_cast<AbstractShopItemConfig*>(entry.get());
            // The cast gives null for an empty entry and for a reward of another kind, so both are
            // skipped here.
            if (!config || !config->IsDefault || m_user->GetItem(config->Id())) continue;
            auto item = config->GetRewardItem();
            // Taken from the object and not from the pointer type, so it names the concrete item
            // class.
            const std::type_info& type = typeid(*item);
            m_user->AddItem(item, false, false);
            if (!m_user->GetEquippedItem(type)) m_user->EquipItem(config->GetRewardItem(), true);
        }
    }
    m_user->Save();
}

}  // namespace varno
