#pragma once
// ShopPanel: the shop screen. Tabs and the paged grid come from the tabs controller; the
// panel follows the highlighted cell with the buttons that fit it (buy, get for free, get
// for a video, equip, or the locked and equipped notices), the preview of the item, and,
// in an album tab, the random open of the next album item for coins, for free or for a
// video. While a random open runs every selection is ignored and every button is hidden.
//
// The game's screen derives from this one: it decides how a button is shown and hidden,
// how the random price reads, how the preview model is placed, and adds its own buttons.
#include "core/modules/ui/ModuleUiPanel.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Ref.h"
#include "shop/model/ShopModule.h"
#include "shop/model/ShopPriceType.h"
#include "shop/ui/ButtonBinding.h"

#include <map>
#include <memory>
#include <string>

namespace varno::engine {
class Button;
class GameObject;
class Image;
class Text;
struct ObjectTemplate;
}  // namespace varno::engine

namespace varno {

class AbstractShopItemConfig;
class AlbumItemConfig;
class IAds;
class IAnalytics;
class ShopConfig;
class ShopElementBase;
class ShopTabElement;
class ShopTabsController;
class UI3DObject;
class User;

// Puts the model and everything below it on `layer`.
void SetPreviewLayer(engine::GameObject& model, int layer);

using ShopPanelData = ModuleWithArgsUiPanelData<ShopModule, ShopModule::ShowArgs>;

class ShopPanel : public UiPanelWithArgs<ShopPanelData, ShopModule, ShopModule::ShowArgs> {
public:
    static constexpr const char* kFullName = "Varno.Modules.Shop.UI.ShopPanel";
    static constexpr const char* kNoTabsError = "Not found no one tabs config!";
    static constexpr const char* kNotEnoughMoneyKey = "not_enough_money";
    static constexpr const char* kNotEnoughMoneyFallback = "Error, try again";
    static constexpr const char* kUnlockLevelFormat = "Complete level {0}";
    static constexpr const char* kSingleItemPlacement = "new_shop_item";
    static constexpr const char* kRandomItemPlacement = "random_shop_item";
    // The engine's layers have numbers only: "UI3D" is the one of models drawn inside the
    // interface (the game's screen draws it with a camera of its own).
    static constexpr int kUi3DLayer = 6;
    const char* FullName() const override { return kFullName; }

    // Template settings.
    ShopTabsController* m_tabsController = nullptr;
    engine::Button* m_buyButton = nullptr;
    engine::Button* m_adsButton = nullptr;
    engine::Button* m_freeButton = nullptr;
    engine::Button* m_equipButton = nullptr;
    engine::Button* m_adsRandomButton = nullptr;
    engine::Button* m_freeRandomButton = nullptr;
    engine::Button* m_coinsRandomButton = nullptr;
    engine::Button* m_closeButton = nullptr;  // optional
    engine::GameObject* m_lockedDummy = nullptr;
    engine::GameObject* m_equipedDummy = nullptr;
    engine::Text* m_unlockLevel = nullptr;
    engine::Text* m_randomPrice = nullptr;
    engine::GameObject* m_3dViewDummy = nullptr;
    engine::GameObject* m_2dViewDummy = nullptr;
    UI3DObject* m_3dRoot = nullptr;
    engine::Image* m_2dIcon = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void DeInitialize() override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    std::map<std::string, engine::Button*> ButtonFields() const override;

    void OnItemBuyClick();
    void OnGetItemRewardedClick();
    void OnGetFreeItemClick();
    virtual void OnRandomItemBuyClick();
    void OnGetRandomItemRewardedClick();
    void OnGetFreeRandomItemClick();
    void OnItemEquipClick();
    void ClosePanel();

    bool IsRandomAnimation() const { return m_isRandomAnimation; }
    ShopElementBase* SelectedElement() const { return m_selectedElement; }
    AlbumItemConfig* NextAlbumItem() const { return m_nextAlbumItemConfig.get(); }
    engine::Transform* PreviewModel() const { return m_3dModel.Get(); }

protected:
    void OnDestroy() override;

    // Hides every button and notice the update decides on.
    virtual void HideButtons();
    virtual void ShowButton(engine::Button* button, bool shown);
    virtual void ShowNotice(engine::GameObject* notice);
    // The random-open price as the button reads it.
    virtual std::string RandomPriceText(double price) const;
    // Places a loaded preview template under the 3D holder; the model shown, or none.
    virtual engine::Transform* PlacePreview(const engine::ObjectTemplate& objectTemplate);
    // Leaves the current preview model.
    virtual void ClearPreview();
    virtual void WireButtons();
    // The buttons wired at set-up, handler by field.
    std::map<std::string, std::pair<engine::Button*, void (ShopPanel::*)()>> WiredButtons() const;
    virtual void AddWiredButtons(std::map<std::string, std::pair<engine::Button*, void (ShopPanel::*)()>>&) const {}

    virtual void UpdateSelected();
    void ShowNotEnoughMoney();
    void SendGetSkin(const AbstractShopItemConfig& config, ShopPriceType currency);
    void ShowRewarded(const std::string& placement, std::function<void(ShopPanel&)> onSuccess);
    ShopModule* ShopModulePart() const;
    bool IsAlbumTab() const;

    User* m_user = nullptr;
    IAds* m_adsProxy = nullptr;
    IAnalytics* m_analytics = nullptr;
    ShopConfig* m_shopConfig = nullptr;
    engine::DiContainer* m_container = nullptr;

    ShopTabElement* m_selectedTab = nullptr;
    ShopElementBase* m_selectedElement = nullptr;
    engine::Ref<engine::Transform> m_3dModel;
    bool m_isRandomAnimation = false;
    std::shared_ptr<AlbumItemConfig> m_nextAlbumItemConfig;

private:
    void OnSelectTab(ShopTabElement& tab);
    void OnSelectItem(ShopElementBase* cell);
    void GetItem(const AbstractShopItemConfig& config);
    void StartRandom(const AlbumItemConfig& entry);
    void GetRandomForFreeOrVideo();
    void UpdatePreview();
    void Unsubscribe();

    int m_previewGeneration = 0;
    std::vector<std::unique_ptr<ButtonBinding>> m_bindings;
    engine::EventToken m_itemToken = engine::kNoEventToken;
    engine::EventToken m_tabToken = engine::kNoEventToken;
    engine::EventToken m_availabilityToken = engine::kNoEventToken;
    engine::EventToken m_showFailedToken = engine::kNoEventToken;
};

}  // namespace varno
