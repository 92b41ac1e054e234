/*
 * Adapts the framework's shop panel to this game by overriding its hooks. Opening the panel runs
 * the base setup first and then raises the coins counter; closing goes the other way round.
 * Selection updates and the random purchase run the base method and then decide whether the
 * coins-for-a-video button may be seen, both going by m_isRandomAnimation. The preview hooks start
 * and stop one endless tween held in m_rotationTween.
 */
#include "game/shop/CustomShopPanel.h"

#include "ads/contract/IAds.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/model/User.h"
#include "core/modules/text/NumberFormat.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UIManager.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/panels/PanelLookup.h"
#include "game/shop/PreviewCapture.h"
#include "game/track/GameConfig.h"
#include "shop/model/AbstractShopItemConfig.h"
#include "shop/ui/ShopElementBase.h"

#include <fmt/format.h>

namespace zaffle {

using namespace varno;

static_assert(PreviewCapture::kPreviewLayer == ShopPanel::kUi3DLayer, "the preview's camera draws the shop's UI3D layer");

// A button with no parent stands in for its own container, so the result is never null.
engine::GameObject* ButtonContainer(engine::Button& button) {
    engine::Transform* parent = button.transform().parent();
    return parent ? &parent->gameObject() : &button.gameObject();
}

namespace {

void ShowContainer(engine::Button* button, bool shown) {
    if (button) ButtonContainer(*button)->SetActive(shown);
}

}  // namespace

void CustomShopPanel::Inject(engine::DiContainer& container) {
    ShopPanel::Inject(container);
    m_gameConfig = &container.Resolve<GameConfig>();
}

void CustomShopPanel::AddWiredButtons(
    std::map<std::string, std::pair<engine::Button*, void (ShopPanel::*)()>>& wired) const {
    wired.erase("m_adsButton");
    // The map stores pointers to ShopPanel members, and a pointer to a member of the derived class
    // does not convert to that type by itself, hence the cast. Calling through it is valid only on
    // a CustomShopPanel. ClosePanel is the base's own and needs no cast.
    wired["m_getMoneyAdsButton"] = {m_getMoneyAdsButton, static_cast<void (ShopPanel::*)()>(&CustomShopPanel::OnGetMoneyAdsClicked)};
    wired["m_backButton"] = {m_backButton, &ShopPanel::ClosePanel};
}

void CustomShopPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    ShopPanel::Initialize(std::move(data));
    ShowContainer(m_getMoneyAdsButton, true);
    if (m_addAdsCoinsText) m_addAdsCoinsText->SetText(NumberFormat::Format(m_gameConfig->NumberCoinsForViewingAds(), "0"));
    ShowCoinsPanel(true);
}

// Reverses Initialize: the counter goes down before the base panel is torn down.
void CustomShopPanel::DeInitialize() {
    ShowCoinsPanel(false);
    ShopPanel::DeInitialize();
}

void CustomShopPanel::ShowCoinsPanel(bool shown) {
    UIManager* ui = Manager();
    if (!ui) return;
    auto guid = TryGuidOf(*ui, CoinsPanel::kFullName);
    if (!guid) return;
    // The present state is checked first, so a repeated call asks for nothing.
    if (shown && !ui->IsShow(*guid)) ui->ShowPanel(*guid);
    else if (!shown && ui->IsShow(*guid)) ui->HidePanel(*guid);
}

// m_getMoneyAdsButton is left out because it follows the random open, not the selected item.
void CustomShopPanel::HideButtons() {
    for (engine::Button* button : {m_buyButton, m_freeButton, m_equipButton, m_adsRandomButton, m_freeRandomButton,
                                   m_coinsRandomButton})
        ShowContainer(button, false);
    for (engine::GameObject* notice : {m_lockedDummy, m_equipedDummy})
        if (notice && notice->transform().parent()) notice->transform().parent()->gameObject().SetActive(false);
}

void CustomShopPanel::UpdateSelected() {
    ShopPanel::UpdateSelected();
    // OnRandomItemBuyClick has hidden the video button by now; without this return, a selection
    // change during the animation would bring it back.
    if (m_isRandomAnimation) return;
    ShowContainer(m_getMoneyAdsButton, true);
    if (m_buyPrice && m_selectedElement && m_selectedElement->Config())
        m_buyPrice->SetText(fmt::format("Buy {}", NumberFormat::Format(m_selectedElement->Config()->Price, "0")));
}

void CustomShopPanel::ShowButton(engine::Button* button, bool shown) { ShowContainer(button, shown); }

void CustomShopPanel::ShowNotice(engine::GameObject* notice) {
    if (!notice) return;
    // Hiding works on the notice's container; showing brings both up.
    if (engine::Transform* parent = notice->transform().parent()) parent->gameObject().SetActive(true);
    notice->SetActive(true);
}

std::string CustomShopPanel::RandomPriceText(double price) const { return NumberFormat::Format(price, "0"); }

void CustomShopPanel::ClearPreview() {
    // The tween never ends by itself and keeps turning the model, so it is stopped before the base
    // clears the preview.
    if (m_rotationTween.IsActive()) m_rotationTween.Kill();
    ShopPanel::ClearPreview();
}

engine::Transform* CustomShopPanel::PlacePreview(const engine::ObjectTemplate& objectTemplate) {
    if (!m_3dRoot || !m_container) return nullptr;
    // Made outside the holder, which clears its children (the new one among them) before it
    // takes the instance in.
    engine::GameObject* instance = engine::InstantiateTemplate(*m_container, objectTemplate, nullptr);
    if (!instance) return nullptr;
    engine::Transform* model = m_3dRoot->SetupInstance(instance, nullptr);
    if (!model) return nullptr;
    // Drawn by the preview's own camera (see PreviewCapture), not among the panel's images.
    SetPreviewLayer(model->gameObject(), PreviewCapture::kPreviewLayer);
    const float duration = m_rotationLoopDuration > 0.0f ? m_rotationLoopDuration : 1.0f;
    const engine::Vector3 start = model->eulerAngles();
    // Only y grows, by a full turn, so a tilt in x and z is kept. FastBeyond360 makes the tween
    // travel all 360 degrees instead of the shortest way, which would be no movement. From y = 10
    // it runs to 370, the same pose, so with linear easing the restart shows no jump.
    m_rotationTween = engine::DORotate(*model, start + engine::Vector3(0.0f, 360.0f, 0.0f), duration,
                                       engine::RotateMode::FastBeyond360)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetTarget(*model);
    return model;
}

void CustomShopPanel::OnGetMoneyAdsClicked() {
    // The reward arrives later, when the panel may be gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<CustomShopPanel> self(this);
    m_adsProxy->TryShowRewardedVideo({}, {}, [self] {
        CustomShopPanel* panel = self.Get();
        if (!panel || !panel->m_gameConfig) return;
        panel->m_user->SetCoinsCount(panel->m_user->CoinsCount() + panel->m_gameConfig->NumberCoinsForViewingAds());
        panel->m_user->Save();
    }, {}, kSingleItemPlacement);
}

void CustomShopPanel::OnRandomItemBuyClick() {
    // Hidden before the base call, which may start the animation. If it did, the button stays down
    // until an UpdateSelected finds m_isRandomAnimation cleared.
    ShowContainer(m_getMoneyAdsButton, false);
    ShopPanel::OnRandomItemBuyClick();
    // Refused for want of coins: the player may earn some at once.
    if (!m_isRandomAnimation) ShowContainer(m_getMoneyAdsButton, true);
}

}  // namespace zaffle
