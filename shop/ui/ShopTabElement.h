#pragma once
// A tab button of the shop, the page marker of the paged grid, and the page: a fixed set of
// cells filled with one page's items.
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "shop/ui/ButtonBinding.h"

#include <vector>

namespace varno::engine {
class Button;
class GameObject;
}  // namespace varno::engine

namespace varno {

class ShopElementBase;
class ShopItemsConfigBase;

class ShopTabElement : public engine::Behaviour {
public:
    engine::Event<ShopTabElement&> OnSelectTabEvent;

    // Template settings.
    engine::Button* m_button = nullptr;
    engine::GameObject* m_select = nullptr;
    engine::GameObject* m_unselect = nullptr;
    engine::GameObject* m_indicator = nullptr;

    ShopItemsConfigBase* Config() const { return m_config; }
    // A tab without a configuration is hidden; every tab starts unselected, its notice hidden.
    void Initialize(ShopItemsConfigBase* config);
    void DeInitialize();
    void SetSelected(bool selected);
    void OnSelectTabClick() { OnSelectTabEvent.Invoke(*this); }

protected:
    void OnDestroy() override;

private:
    ShopItemsConfigBase* m_config = nullptr;
    ButtonBinding m_click;
};

class ShopPageMapElement : public engine::Behaviour {
public:
    engine::GameObject* m_unselect = nullptr;
    engine::GameObject* m_select = nullptr;
    void SetActive(bool isActive);
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};

// The page; the game's page holds the game's cells and behaves the same.
class ShopGridElement : public engine::Behaviour {
public:
    std::vector<ShopElementBase*> m_items;
    int ItemsCount() const { return static_cast<int>(m_items.size()); }
};

}  // namespace varno
