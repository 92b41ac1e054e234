/*
 * Turns what is highlighted in the shop's grid into buttons, a preview and purchases. The tabs
 * controller raises a tab event and then an item event; their handlers store the selection and
 * call UpdateSelected, which hides the buttons and shows again only what fits the stored state.
 * Clicks reach handlers that buy, grant or equip through ShopModule and then redraw.
 * m_isRandomAnimation holds selection and redraw back from the start of a random open until the
 * controller hands over the won cell. Previews load asynchronously, and m_previewGeneration tells
 * a late load that it has been overtaken.
 */
#include "shop/ui/ShopPanel.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/addressables/AssetReferenceExtension.h"
#include "core/modules/model/User.h"
#include "core/modules/text/GameStrings.h"
#include "core/ui/MessageBoardPanels.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopItemsConfig.h"
#include "shop/ui/ShopElementBase.h"
#include "shop/ui/ShopTabElement.h"
#include "shop/ui/ShopTabsController.h"

#include <fmt/format.h>

namespace varno {

namespace {

// The layer is set object by object, so a model made of nested parts needs the whole tree walked.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) SetLayerRecursively(transform.GetChild(i).gameObject(), layer);
}

}  // namespace

void SetPreviewLayer(engine::GameObject& model, int layer) { SetLayerRecursively(model, layer); }

void ShopPanel::Inject(engine::DiContainer& container) {
    UiPanelWithArgs::Inject(container);
    m_container = &container;
    m_user = &container.Resolve<User>();
    m_adsProxy = &container.Resolve<IAds>();
    m_analytics = &container.Resolve<IAnalytics>();
    m_shopConfig = &container.Resolve<ShopConfig>();
}

// The one table behind both WireButtons and ButtonFields, so a button added here or in
// AddWiredButtons is clickable and listed at once. Fields left null stay in the table; both
// readers skip them.
std::map<std::string, std::pair<engine::Button*, void (ShopPanel::*)()>> ShopPanel::WiredButtons() const {
    std::map<std::string, std::pair<engine::Button*, void (ShopPanel::*)()>> wired{
        {"m_buyButton", {m_buyButton, &ShopPanel::OnItemBuyClick}},
        {"m_adsButton", {m_adsButton, &ShopPanel::OnGetItemRewardedClick}},
        {"m_freeButton", {m_freeButton, &ShopPanel::OnGetFreeItemClick}},
        {"m_equipButton", {m_equipButton, &ShopPanel::OnItemEquipClick}},
        {"m_adsRandomButton", {m_adsRandomButton, &ShopPanel::OnGetRandomItemRewardedClick}},
        {"m_freeRandomButton", {m_freeRandomButton, &ShopPanel::OnGetFreeRandomItemClick}},
        {"m_coinsRandomButton", {m_coinsRandomButton, &ShopPanel::OnRandomItemBuyClick}},
        {"m_closeButton", {m_closeButton, &ShopPanel::ClosePanel}},
    };
    // Called last with the filled map, so a derived screen can replace an entry under an existing
    // name as well as add its own.
    AddWiredButtons(wired);
    return wired;
}

std::map<std::string, engine::Button*> ShopPanel::ButtonFields() const {
    std::map<std::string, engine::Button*> fields;
    for (const auto& [name, wired] : WiredButtons())
        if (wired.first) fields[name] = wired.first;
    // The tab buttons, by their place in the row: "m_tab0", "m_tab1", ...
    if (m_tabsController)
        for (std::size_t i = 0; i < m_tabsController->m_tabs.size(); ++i)
            if (ShopTabElement* tab = m_tabsController->m_tabs[i]; tab && tab->m_button)
                fields["m_tab" + std::to_string(i)] = tab->m_button;
    return fields;
}

// m_bindings owns the bindings. Emptying it first keeps one binding per button when the panel is
// initialized again.
void ShopPanel::WireButtons() {
    m_bindings.clear();
    for (const auto& [name, wired] : WiredButtons()) {
        if (!wired.first) continue;
        auto binding = std::make_unique<ButtonBinding>();
        auto handler = wired.second;
        // The call goes through a member pointer, so a virtual handler such as
        // OnRandomItemBuyClick still reaches the derived screen's override.
        binding->Bind(wired.first, [this, handler] { (this->*handler)(); });
        m_bindings.push_back(std::move(binding));
    }
}

void ShopPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanelWithArgs::Initialize(std::move(data));
    // Drops subscriptions left from an earlier Initialize; otherwise their tokens would be
    // overwritten below and the handlers would run twice.
    Unsubscribe();
    m_availabilityToken = m_adsProxy->EventRewardedVideoAvailabilityChanged().Subscribe([this](bool) { UpdateSelected(); });
    m_showFailedToken = m_adsProxy->EventRewardedVideoAdShowFailed().Subscribe([this] { UpdateSelected(); });
    if (m_tabsController) {
        // Both subscriptions must exist before the controller's Initialize at the end: that call
        // selects the start tab and highlights a cell, and the panel learns its first selection
        // from those two events.
        m_itemToken = m_tabsController->OnSelectItemEvent.Subscribe([this](ShopElementBase& cell) { OnSelectItem(&cell); });
        m_tabToken = m_tabsController->OnSelectTabEvent.Subscribe([this](ShopTabElement& tab) { OnSelectTab(tab); });
    }
    WireButtons();
    // With no tabs the close button still works, because WireButtons has run and HideButtons
    // leaves that button alone.
    if (m_shopConfig->TabsCount() == 0) {
        engine::Log::Error("{}", kNoTabsError);
        HideButtons();
        return;
    }
    if (m_tabsController) m_tabsController->Initialize(Args());
}

// The controller goes first and destroys its cells; m_selectedElement is then only a stale pointer
// and is dropped below without being used.
void ShopPanel::DeInitialize() {
    if (m_tabsController) m_tabsController->DeInitialize();
    Unsubscribe();
    m_bindings.clear();
    ClearPreview();
    // Makes a preview load still in flight fail its generation check, so no model appears in a
    // closed panel.
    ++m_previewGeneration;
    m_selectedTab = nullptr;
    m_selectedElement = nullptr;
    m_nextAlbumItemConfig.reset();
    m_isRandomAnimation = false;
    UiPanelWithArgs::DeInitialize();
}

void ShopPanel::OnDestroy() {
    Unsubscribe();
    ++m_previewGeneration;
    UiPanelWithArgs::OnDestroy();
}

// Runs from Initialize, DeInitialize and OnDestroy, so it may meet tokens already reset or, before
// Inject, a null m_adsProxy.
void ShopPanel::Unsubscribe() {
    if (m_tabsController) {
        m_tabsController->OnSelectItemEvent.Unsubscribe(m_itemToken);
        m_tabsController->OnSelectTabEvent.Unsubscribe(m_tabToken);
    }
    if (m_adsProxy) {
        m_adsProxy->EventRewardedVideoAvailabilityChanged().Unsubscribe(m_availabilityToken);
        m_adsProxy->EventRewardedVideoAdShowFailed().Unsubscribe(m_showFailedToken);
    }
    m_itemToken = m_tabToken = m_availabilityToken = m_showFailedToken = engine::kNoEventToken;
}

void ShopPanel::ShowPanel(bool showInstance) {
    UiPanelWithArgs::ShowPanel(showInstance);
    m_analytics->CustomEvent("game_open_shop", nullptr, AnalyticsType::Default, true);
}

void ShopPanel::HidePanel(bool hideInstance) {
    m_analytics->CustomEvent("game_close_shop", nullptr, AnalyticsType::Default, true);
    UiPanelWithArgs::HidePanel(hideInstance);
}

ShopModule* ShopPanel::ShopModulePart() const { return Module(); }

// Guards the static_cast to AlbumItemsConfig in UpdateSelected: a configuration that answers true
// to IsAlbum must be of that type.
bool ShopPanel::IsAlbumTab() const { return m_selectedTab && m_selectedTab->Config() && m_selectedTab->Config()->IsAlbum(); }

void ShopPanel::OnSelectTab(ShopTabElement& tab) {
    if (m_isRandomAnimation) return;
    m_selectedTab = &tab;
    // The old cell is dropped without SelectItem(false), since the controller destroys the
    // previous tab's cells before it raises this event. The new selection arrives through
    // OnSelectItem once the pages are filled.
    m_selectedElement = nullptr;
    UpdateSelected();
}

// Handles taps, the controller's first highlight in a tab, and the won cell at the end of a random
// open.
void ShopPanel::OnSelectItem(ShopElementBase* cell) {
    if (m_isRandomAnimation || !cell) return;
    if (m_selectedElement && m_selectedElement != cell) m_selectedElement->SelectItem(false);
    m_selectedElement = cell;
    cell->SelectItem(true);
    AbstractShopItemConfig* config = cell->Config();
    // Album tabs offer no equip button, so highlighting an owned item there wears it directly. An
    // item already worn is not equipped a second time.
    if (IsAlbumTab() && config && cell->IsOwned()) {
        auto item = config->GetRewardItem();
        if (item->IsEquipable() && !m_user->IsEquippedItem(*item))
            if (ShopModule* shop = ShopModulePart()) shop->EquipItem(*config);
    }
    UpdateSelected();
}

void ShopPanel::HideButtons() {
    for (engine::Button* button : {m_buyButton, m_adsButton, m_freeButton, m_equipButton, m_adsRandomButton,
                                   m_freeRandomButton, m_coinsRandomButton})
        ShowButton(button, false);
    SetShown(m_lockedDummy, false);
    SetShown(m_equipedDummy, false);
}

void ShopPanel::ShowButton(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void ShopPanel::ShowNotice(engine::GameObject* notice) { SetShown(notice, true); }

std::string ShopPanel::RandomPriceText(double price) const { return GameStrings::GetMoneyShortVariant(price, "0"); }

// Rebuilds the buttons from the current selection and profile. It starts from everything hidden,
// so each branch below only has to show what applies. Call it after any change to ownership,
// equipment or selection.
void ShopPanel::UpdateSelected() {
    HideButtons();
    // Stops before the cells are refreshed. GetItem calls this in the middle of a random open, and
    // refreshing then would show the won cell as owned before the highlight lands on it.
    if (m_isRandomAnimation) return;
    if (m_tabsController) m_tabsController->UpdateItems();
    // In an album tab the buttons follow the next item to open, not the highlighted cell. The
    // entry is kept in m_nextAlbumItemConfig because the click handlers open exactly what was
    // offered here. Without a strategy or a next item, the random buttons stay hidden.
    if (IsAlbumTab()) {
        auto* album = static_cast<AlbumItemsConfig*>(m_selectedTab->Config());
        NextAlbumItemConfig* strategy = m_shopConfig->GetNextAlbumItemConfig();
        m_nextAlbumItemConfig = strategy ? strategy->GetNextAlbumItem(*album) : nullptr;
        if (m_nextAlbumItemConfig && m_nextAlbumItemConfig->ShopItemConfig()) {
            const AbstractShopItemConfig& next = *m_nextAlbumItemConfig->ShopItemConfig();
            ShowButton(m_adsRandomButton, next.PriceType == ShopPriceType::Rewarded);
            ShowButton(m_freeRandomButton, next.PriceType == ShopPriceType::Free);
            ShowButton(m_coinsRandomButton, next.PriceType == ShopPriceType::Coins);
            if (m_randomPrice) m_randomPrice->SetText(RandomPriceText(next.Price));
        }
    } else if (m_selectedElement && m_selectedElement->Config()) {
        const AbstractShopItemConfig& config = *m_selectedElement->Config();
        auto item = config.GetRewardItem();
        if (!m_selectedElement->IsOwned()) {
            // With UnlockLevel 5, a player at level 4 sees the locked notice with "Complete level
            // 4"; at level 5 the test fails and the button for the price type appears.
            if (m_user->Data().CurrentLevelNumber < config.UnlockLevel) {
                ShowNotice(m_lockedDummy);
                if (m_unlockLevel)
                    m_unlockLevel->SetText(fmt::format(fmt::runtime(kUnlockLevelFormat), config.UnlockLevel - 1));
            } else {
                ShowButton(m_adsButton, config.PriceType == ShopPriceType::Rewarded);
                ShowButton(m_freeButton, config.PriceType == ShopPriceType::Free);
                ShowButton(m_buyButton, config.PriceType == ShopPriceType::Coins);
            }
        } else if (item->IsEquipable()) {
            if (m_user->IsEquippedItem(*item)) ShowNotice(m_equipedDummy);
            else ShowButton(m_equipButton, true);
        }
    }
    UpdatePreview();
}

void ShopPanel::ClearPreview() {
    if (m_3dRoot) m_3dRoot->ClearModel();
    m_3dModel.Reset();
}

engine::Transform* ShopPanel::PlacePreview(const engine::ObjectTemplate& objectTemplate) {
    if (!m_3dRoot) return nullptr;
    engine::Transform* model = m_3dRoot->Setup(&objectTemplate, true);
    if (model) SetPreviewLayer(model->gameObject(), kUi3DLayer);
    return model;
}

// Picks one of three views: the locked icon for an album item not yet owned, the plain icon for an
// item without a prefab, otherwise the 3D model. The 3D view is shown at once and stays empty
// until the load finishes.
void ShopPanel::UpdatePreview() {
    // Raised before the early returns, so an empty or 2D selection also cancels a pending load. If
    // item A starts loading as 7 and item B is chosen as 8, A's callback compares 7 with 8 and
    // leaves.
    const int generation = ++m_previewGeneration;
    ClearPreview();
    SetShown(m_3dViewDummy, false);
    SetShown(m_2dViewDummy, false);
    if (!m_selectedElement || !m_selectedElement->Config()) return;
    AbstractShopItemConfig& config = *m_selectedElement->Config();
    const auto showIcon = [this](const std::string& sprite) {
        SetShown(m_2dViewDummy, true);
        if (m_2dIcon) m_2dIcon->SetSprite(sprite);
    };
    if (IsAlbumTab() && !m_selectedElement->IsOwned()) return showIcon(config.LockedIcon);
    if (config.PrefabReference.AssetGUID().empty()) return showIcon(config.Icon);
    SetShown(m_3dViewDummy, true);
    // The load can outlast the panel, so the callback holds a Ref and asks it for the panel
    // instead of capturing this.
    engine::Ref<ShopPanel> self(this);
    engine::AssetReference reference = config.PrefabReference;
    AssetReferenceExtension::LoadAssetReferenceAsync(
        reference, [self, generation](std::shared_ptr<engine::ObjectTemplate> loaded) {
            ShopPanel* panel = self.Get();
            // A later update or a tear-down since the request wins: this model is no longer wanted.
            if (!panel || panel->m_previewGeneration != generation || !loaded) return;
            if (engine::Transform* model = panel->PlacePreview(*loaded)) panel->m_3dModel = engine::Ref<engine::Transform>(model);
        });
}

void ShopPanel::ShowNotEnoughMoney() {
    UIManager* ui = Manager();
    if (!ui) return;
    const std::string text =
        engine::LocalizationManager::Current().GetTranslationOr(kNotEnoughMoneyKey, kNotEnoughMoneyFallback);
    ui->ShowPanel<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>(text));
}

void ShopPanel::SendGetSkin(const AbstractShopItemConfig& config, ShopPriceType currency) {
    AnalyticsParameters parameters;
    parameters.Add("placement", std::string("shop"));
    parameters.Add("currency_type", std::string(LowerName(currency)));
    parameters.Add("skin_id", config.Id());
    m_analytics->CustomEvent("game_get_skin", &parameters, AnalyticsType::Default, true);
}

// The video's success may be reported after the panel was closed or destroyed, so onSuccess runs
// only if the panel still exists and has its data. A failed show comes back through the
// EventRewardedVideoAdShowFailed subscription, which redraws the buttons.
void ShopPanel::ShowRewarded(const std::string& placement, std::function<void(ShopPanel&)> onSuccess) {
    engine::Ref<ShopPanel> self(this);
    m_adsProxy->TryShowRewardedVideo({}, {}, [self, onSuccess] {
        if (ShopPanel* panel = self.Get(); panel && panel->Data()) onSuccess(*panel);
    }, {}, placement);
}

void ShopPanel::OnItemBuyClick() {
    ShopModule* shop = ShopModulePart();
    if (!shop || !m_selectedElement || !m_selectedElement->Config()) return;
    AbstractShopItemConfig& config = *m_selectedElement->Config();
    // Without enough money nothing is changed: the popup opens and the selection and buttons stay
    // as they are.
    if (!shop->CanBuyItem(config)) return ShowNotEnoughMoney();
    shop->BuyItem(config);
    if (config.CanEquip()) shop->EquipItem(config);
    // Redrawn after both the purchase and the equip, so the player sees the worn notice and not
    // the equip button.
    UpdateSelected();
    SendGetSkin(config, ShopPriceType::Coins);
}

// Grants an item without a money check, for free items and watched videos alike. The
// configuration's own PriceType goes to analytics, which keeps the two apart.
void ShopPanel::GetItem(const AbstractShopItemConfig& config) {
    ShopModule* shop = ShopModulePart();
    if (!shop) return;
    shop->GetRewardItem(config);
    if (config.CanEquip()) shop->EquipItem(config);
    UpdateSelected();
    SendGetSkin(config, config.PriceType);
}

void ShopPanel::OnGetFreeItemClick() {
    if (m_selectedElement && m_selectedElement->Config()) GetItem(*m_selectedElement->Config());
}

void ShopPanel::OnGetItemRewardedClick() {
    ShowRewarded(kSingleItemPlacement, [](ShopPanel& panel) { panel.OnGetFreeItemClick(); });
}

void ShopPanel::StartRandom(const AlbumItemConfig& entry) {
    if (!m_tabsController) return;
    engine::Ref<ShopPanel> self(this);
    m_tabsController->StartRandom(entry, [self](ShopElementBase& won) {
        ShopPanel* panel = self.Get();
        if (!panel) return;
        // Cleared before OnSelectItem, which ignores every cell while the flag is set. That call
        // then refreshes the cells and works out the next album item.
        panel->m_isRandomAnimation = false;
        panel->OnSelectItem(&won);
    });
}

void ShopPanel::OnRandomItemBuyClick() {
    ShopModule* shop = ShopModulePart();
    // A shared copy keeps the entry alive for the whole handler, whatever later happens to
    // m_nextAlbumItemConfig.
    std::shared_ptr<AlbumItemConfig> entry = m_nextAlbumItemConfig;
    if (!shop || !entry || !entry->ShopItemConfig() || m_isRandomAnimation) return;
    // Set before UpdateSelected, which then only hides the buttons; this also keeps a second tap
    // from starting another open.
    m_isRandomAnimation = true;
    UpdateSelected();
    const AbstractShopItemConfig& config = *entry->ShopItemConfig();
    if (!shop->CanBuyItem(config)) {
        ShowNotEnoughMoney();
        m_isRandomAnimation = false;
        // Nothing was bought, so bringing back the one button that was tapped restores the screen.
        ShowButton(m_coinsRandomButton, true);
        return;
    }
    shop->BuyRandomItem(config);
    if (config.CanEquip()) shop->EquipItem(config);
    StartRandom(*entry);
    SendGetSkin(config, ShopPriceType::Coins);
}

// The path shared by free and video opens. GetItem grants the item first and the animation
// follows, so the player already owns it while the highlight is still moving.
void ShopPanel::GetRandomForFreeOrVideo() {
    std::shared_ptr<AlbumItemConfig> entry = m_nextAlbumItemConfig;
    if (!entry || !entry->ShopItemConfig() || m_isRandomAnimation) return;
    m_isRandomAnimation = true;
    UpdateSelected();
    GetItem(*entry->ShopItemConfig());
    StartRandom(*entry);
    if (NextAlbumItemConfig* strategy = m_shopConfig->GetNextAlbumItemConfig()) strategy->ApplyAlbumItem(*entry);
}

void ShopPanel::OnGetFreeRandomItemClick() { GetRandomForFreeOrVideo(); }

void ShopPanel::OnGetRandomItemRewardedClick() {
    ShowRewarded(kRandomItemPlacement, [](ShopPanel& panel) { panel.GetRandomForFreeOrVideo(); });
}

void ShopPanel::OnItemEquipClick() {
    ShopModule* shop = ShopModulePart();
    if (!shop || !m_selectedElement || !m_selectedElement->Config()) return;
    shop->EquipItem(*m_selectedElement->Config());
    UpdateSelected();
}

// Only announces the close; hiding the panel is left to whoever listens to OnShopWindowClosed.
void ShopPanel::ClosePanel() {
    if (auto args = Args()) args->OnShopWindowClosed.Invoke();
}

}  // namespace varno
