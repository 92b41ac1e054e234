#pragma once
// One cell of the shop's grid: the item's icon and the state the player reads at a glance
// (owned or locked, hidden album item, highlighted, worn). The framework's cell and the
// game's cell differ in what can be tapped and in the price badge; the rest is here.
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace varno::engine {
class GameObject;
class Image;
}  // namespace varno::engine

namespace varno {

class AbstractShopItemConfig;
class User;

class ShopElementBase : public engine::Behaviour {
public:
    engine::Event<ShopElementBase&> OnSelectEvent;

    // Template settings.
    engine::GameObject* m_view = nullptr;
    std::vector<engine::Image*> m_icons;
    engine::GameObject* m_hideIcon = nullptr;
    engine::GameObject* m_lockedBackground = nullptr;
    engine::GameObject* m_background = nullptr;
    std::vector<engine::GameObject*> m_selected;
    engine::GameObject* m_equiped = nullptr;

    void Inject(engine::DiContainer& container) override;

    AbstractShopItemConfig* Config() const { return m_config; }
    bool IsAlbum() const { return m_isAlbum; }
    bool IsEnabled() const { return m_config != nullptr; }
    bool IsSelected() const { return m_isSelected; }
    // The profile owns the cell's item.
    bool IsOwned() const;

    // A configuration (or none: the cell is hidden) and whether it sits in an album tab.
    virtual void Initialize(AbstractShopItemConfig* config, bool isAlbum);
    virtual void DeInitialize();
    virtual void SetInfo();
    virtual void UpdateItem();
    virtual void SelectItem(bool isSelect);
    virtual void OnSelectItemClick() { OnSelectEvent.Invoke(*this); }

protected:
    User* m_user = nullptr;

private:
    AbstractShopItemConfig* m_config = nullptr;
    bool m_isAlbum = false;
    bool m_isSelected = false;
};

// Shows or hides an optional object.
void SetShown(engine::GameObject* object, bool shown);

}  // namespace varno
