#pragma once
// The game's shop cell: no price badge; the player taps an owned album item to wear it, or
// an item of a plain tab that the profile's level has unlocked to look at it before buying.
// A locked cell (an album item not owned yet, or a plain item above the player's level)
// cannot be tapped: its active button is disabled and the non-active look shows instead.
#include "shop/ui/ButtonBinding.h"
#include "shop/ui/ShopElementBase.h"
#include "shop/ui/ShopTabElement.h"

namespace varno::engine {
class Button;
}

namespace zaffle {

class CustomShopElement final : public varno::ShopElementBase {
public:
    // Template settings.
    varno::engine::Button* m_activeButton = nullptr;
    varno::engine::Button* m_nonActiveButton = nullptr;

    void Initialize(varno::AbstractShopItemConfig* config, bool isAlbum) override;
    void DeInitialize() override;
    void UpdateItem() override;
    // Whether a tap selects this cell.
    bool IsTappable() const;

protected:
    void OnDestroy() override;

private:
    varno::ButtonBinding m_click;
};

// The game's page: six of the game's cells.
class CustomShopGridElement final : public varno::ShopGridElement {};

}  // namespace zaffle
