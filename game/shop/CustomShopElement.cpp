/*
 * Gates taps on a shop cell by ownership and level: the click handler and the button states set in
 * UpdateItem both ask IsTappable, so look and behaviour follow one rule.
 */
#include "game/shop/CustomShopElement.h"

#include "core/modules/model/User.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shop/model/AbstractShopItemConfig.h"

namespace zaffle {

void CustomShopElement::Initialize(varno::AbstractShopItemConfig* config, bool isAlbum) {
    // Asked again at the tap, as the level may have changed since the last UpdateItem. The handler
    // captures `this`, hence the Unbind in both DeInitialize and OnDestroy.
    m_click.Bind(m_activeButton, [this] {
        if (IsTappable()) OnSelectItemClick();
    });
    ShopElementBase::Initialize(config, isAlbum);
}

void CustomShopElement::DeInitialize() {
    m_click.Unbind();
    ShopElementBase::DeInitialize();
}

void CustomShopElement::OnDestroy() {
    m_click.Unbind();
    ShopElementBase::OnDestroy();
}

bool CustomShopElement::IsTappable() const {
    const varno::AbstractShopItemConfig* config = Config();
    if (!config || !m_user) return false;
    if (IsAlbum()) return IsOwned();
    // Owned items skip the level test; otherwise an UnlockLevel of 5 opens at level 5, not 4.
    return IsOwned() || m_user->Data().CurrentLevelNumber >= config->UnlockLevel;
}

void CustomShopElement::UpdateItem() {
    ShopElementBase::UpdateItem();
    if (!Config()) return;
    const bool tappable = IsTappable();
    for (varno::engine::Button* button : {m_activeButton, m_nonActiveButton})
        if (button) button->SetInteractable(tappable);
    varno::SetShown(m_activeButton ? &m_activeButton->gameObject() : nullptr, tappable);
    varno::SetShown(m_nonActiveButton ? &m_nonActiveButton->gameObject() : nullptr, !tappable);
}

}  // namespace zaffle
