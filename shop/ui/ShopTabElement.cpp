/*
 * Switches the looks of tab buttons and page markers, and passes a tab's click on through
 * OnSelectTabEvent between Initialize and DeInitialize.
 */
#include "shop/ui/ShopTabElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shop/ui/ShopElementBase.h"

namespace varno {

void ShopTabElement::Initialize(ShopItemsConfigBase* config) {
    m_config = config;
    gameObject().SetActive(config != nullptr);
    SetSelected(false);
    m_click.Bind(m_button, [this] { OnSelectTabClick(); });
}

void ShopTabElement::DeInitialize() {
    m_click.Unbind();
    m_config = nullptr;
}

void ShopTabElement::SetSelected(bool selected) {
    SetShown(m_select, selected);
    SetShown(m_unselect, !selected);
    // The indicator is hidden on selecting and deselecting alike, so showing it must come after
    // this call.
    SetShown(m_indicator, false);
}

void ShopTabElement::OnDestroy() {
    m_click.Unbind();
    Behaviour::OnDestroy();
}

void ShopPageMapElement::SetActive(bool isActive) {
    m_active = isActive;
    SetShown(m_select, isActive);
    SetShown(m_unselect, !isActive);
}

}  // namespace varno
