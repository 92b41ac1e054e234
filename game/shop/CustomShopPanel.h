#pragma once
// CustomShopPanel: the shop screen the game shows (under the framework shop panel's
// identifier). It is the framework's screen with these differences: each button sits in a
// container object of its own, which is what shows or hides it; a back button closes the
// shop; a button pays coins for a rewarded video; the coins counter stays up while the shop
// is open; the preview model spins; there is no button for a single item paid with a video.
#include "engine/tween/TweenHandle.h"
#include "shop/ui/ShopPanel.h"

namespace zaffle {

class GameConfig;

class CustomShopPanel final : public varno::ShopPanel {
public:
    static constexpr const char* kFullName = "Content.ZaffleContent.Shop.CustomShopPanel";
    const char* FullName() const override { return kFullName; }

    // Template settings (the framework panel's, plus these).
    varno::engine::Button* m_getMoneyAdsButton = nullptr;
    varno::engine::Button* m_backButton = nullptr;
    varno::engine::Text* m_addAdsCoinsText = nullptr;
    varno::engine::Text* m_buyPrice = nullptr;  // optional: the buy button's label, which names the price
    float m_rotationLoopDuration = 1.0f;  // seconds per turn of the preview

    void Inject(varno::engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<varno::UIPanelData> data) override;
    void DeInitialize() override;

    void OnGetMoneyAdsClicked();
    void OnRandomItemBuyClick() override;
    bool IsPreviewSpinning() const { return m_rotationTween.IsActive(); }

protected:
    void HideButtons() override;
    // The coins-for-a-video button is up whenever no random open runs.
    void UpdateSelected() override;
    void ShowButton(varno::engine::Button* button, bool shown) override;
    void ShowNotice(varno::engine::GameObject* notice) override;
    std::string RandomPriceText(double price) const override;
    varno::engine::Transform* PlacePreview(const varno::engine::ObjectTemplate& objectTemplate) override;
    void ClearPreview() override;
    void AddWiredButtons(
        std::map<std::string, std::pair<varno::engine::Button*, void (ShopPanel::*)()>>& wired) const override;

private:
    void ShowCoinsPanel(bool shown);

    GameConfig* m_gameConfig = nullptr;
    varno::engine::TweenHandle m_rotationTween;
};

// The object that shows or hides a button: its parent (the button's own container).
varno::engine::GameObject* ButtonContainer(varno::engine::Button& button);

}  // namespace zaffle
