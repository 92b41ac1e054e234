/*
 * Adds a tap listener and a price label to the base cell. The listener is bound before the base
 * sets the cell up, which calls back into SetInfo and UpdateItem here, and it is released on
 * DeInitialize as well as on OnDestroy.
 */
#include "shop/ui/ShopElement.h"

#include "core/modules/text/GameStrings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/model/AbstractShopItemConfig.h"

namespace varno {

void ShopElement::Initialize(AbstractShopItemConfig* config, bool isAlbum) {
    m_click.Bind(m_button, [this] { OnSelectItemClick(); });
    ShopElementBase::Initialize(config, isAlbum);
}

void ShopElement::DeInitialize() {
    m_click.Unbind();
    ShopElementBase::DeInitialize();
}

void ShopElement::OnDestroy() {
    m_click.Unbind();
    ShopElementBase::OnDestroy();
}

void ShopElement::SetInfo() {
    if (m_priceCount) m_priceCount->SetText(GameStrings::GetMoneyShortVariant(Config()->Price, "0"));
    ShopElementBase::SetInfo();
}

void ShopElement::UpdateItem() {
    ShopElementBase::UpdateItem();
    // The configuration is null for an empty cell and after DeInitialize, and the price test below
    // dereferences it.
    if (!Config()) return;
    SetShown(m_priceDummy, !IsOwned() && Config()->PriceType == ShopPriceType::Coins);
}

}  // namespace varno
