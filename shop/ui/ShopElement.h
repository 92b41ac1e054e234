#pragma once
// The framework's cell: any cell can be tapped, and an item not owned that costs coins
// shows its price.
#include "shop/ui/ButtonBinding.h"
#include "shop/ui/ShopElementBase.h"

namespace varno::engine {
class Button;
class Text;
}  // namespace varno::engine

namespace varno {

class ShopElement : public ShopElementBase {
public:
    // Template settings.
    engine::Button* m_button = nullptr;
    engine::GameObject* m_priceDummy = nullptr;
    engine::Text* m_priceCount = nullptr;

    void Initialize(AbstractShopItemConfig* config, bool isAlbum) override;
    void DeInitialize() override;
    void SetInfo() override;
    void UpdateItem() override;

protected:
    void OnDestroy() override;

private:
    ButtonBinding m_click;
};

}  // namespace varno
