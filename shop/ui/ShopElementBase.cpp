/*
 * Shows one shop item in a cell and keeps its look in step with the user's profile. Initialize
 * goes through SetInfo, which sets the icons, clears the selection and ends with UpdateItem; after
 * a profile change UpdateItem alone is enough and keeps the selection. Inject has to come first,
 * or every item counts as not owned.
 */
#include "shop/ui/ShopElementBase.h"

#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "shop/model/AbstractShopItemConfig.h"

namespace varno {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShopElementBase::Inject(engine::DiContainer& container) { m_user = &container.Resolve<User>(); }

bool ShopElementBase::IsOwned() const { return m_config && m_user && m_user->GetItem(m_config->Id()); }

void ShopElementBase::Initialize(AbstractShopItemConfig* config, bool isAlbum) {
    m_config = config;
    m_isAlbum = isAlbum;
    SetShown(m_view, config != nullptr);
    // SetInfo dereferences m_config without a test, so an empty cell must not reach it.
    if (config) SetInfo();
}

void ShopElementBase::DeInitialize() {
    m_config = nullptr;
    m_isSelected = false;
}

void ShopElementBase::SetInfo() {
    for (engine::Image* icon : m_icons)
        if (icon) icon->SetSprite(m_config->Icon);
    SelectItem(false);
    UpdateItem();
}

void ShopElementBase::UpdateItem() {
    if (!m_config) return;
    const bool owned = IsOwned();
    // A plain item not owned shows m_lockedBackground alone; an album item not owned shows
    // m_background together with m_hideIcon.
    SetShown(m_lockedBackground, !owned && !m_isAlbum);
    SetShown(m_background, owned || m_isAlbum);
    SetShown(m_hideIcon, !owned && m_isAlbum);
    auto item = m_config->GetRewardItem();
    // Testing owned first also keeps a null m_user from being dereferenced, since IsOwned is false
    // without a user.
    SetShown(m_equiped, owned && m_user->IsEquippedItem(*item));
}

void ShopElementBase::SelectItem(bool isSelect) {
    m_isSelected = isSelect;
    for (engine::GameObject* object : m_selected) SetShown(object, isSelect);
}

}  // namespace varno
