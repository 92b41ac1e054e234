#pragma once
// CoinsPanel: the coins counter on screen. It follows the profile's coin amount; when a payer
// announces coins first (a CoinsAwaiter signal), the counter does not jump: the panel flies
// the coins from the awaiter's Tag into its icon, adds each coin's share as it lands and
// calls the payer back after the last one.
//
// A payment that does not raise the counter (an awaiter of nothing or less, or an amount
// that does not go up) calls back at once; an awaiter whose coins are never added is flushed (with a warning, its callback still runs) by the next one; hiding
// the panel stops a flight, whose callback is then not called.
#include "core/modules/coins/CoinsAwaiter.h"
#include "core/modules/coins/FlyItemLogic.h"
#include "core/modules/coins/IParticleEffect.h"
#include "core/modules/coins/TransformPool.h"
#include "core/ui/UiPanel.h"
#include "engine/math/Math.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class Text;
}  // namespace varno::engine

namespace varno {

class User;

// Where the counter's content sits (its anchored position); a panel shown without data keeps
// the content where it is.
struct CoinsPanelData : UIPanelData {
    CoinsPanelData() = default;
    explicit CoinsPanelData(engine::Vector2 anchorPosition) : AnchorPosition(anchorPosition) {}
    engine::Vector2 AnchorPosition{0.0f};
};

class CoinsPanel final : public UiPanel<CoinsPanelData> {
public:
    using CoinsPanelData = varno::CoinsPanelData;

    static constexpr const char* kFullName = "Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel";
    static constexpr std::string_view AwaiterNotClearedWarning =
        "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback force cellade";

    const char* FullName() const override { return kFullName; }

    // The signal bus (base), the profile.
    void Inject(engine::DiContainer& container) override;

    // Places the content at the data's AnchorPosition; without data, the data is the
    // content's current place.
    void Initialize(std::shared_ptr<UIPanelData> data) override;
    // Only keeps the data (without data: the content's current place); the content stays.
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;
    // Shows the profile's amount and follows it, and the CoinsAwaiter signals, while shown.
    void ShowPanel(bool showInstance) override;
    // Stops a flight, stops listening for awaiters, then hides.
    void HidePanel(bool hideInstance) override;

    // The amount the counter shows.
    double ShowedCoins() const { return m_lastCoinsCount; }
    // Shows `value`: plays the increase effect when it goes up, writes it in m_defaultFormat
    // and lays the content out again at once.
    void SetShowedCoins(double value);
    // The announced payment whose coins have not arrived yet.
    const std::optional<CoinsAwaiter>& PendingAwaiter() const { return m_lastAwaiter; }

    // Template settings.
    std::string m_defaultFormat = "0.00";
    engine::Transform* m_targetTag = nullptr;
    engine::Text* m_coinsValue = nullptr;
    std::shared_ptr<TransformPool> m_coinPool;
    engine::RectTransform* m_contentRectTransform = nullptr;
    engine::HorizontalOrVerticalLayoutGroup* m_contentLayoutGroup = nullptr;
    std::shared_ptr<FlyItemLogic> m_flyItemLogic;
    IParticleEffect* m_increaseFxParticleSystem = nullptr;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UIPanelData> WithPlacement(std::shared_ptr<UIPanelData> data) const;
    void OnCoinsAwait(const CoinsAwaiter& awaiter);
    void OnCoinsChanged(double value);
    void RebuildLayout();

    User* m_user = nullptr;
    std::optional<CoinsAwaiter> m_lastAwaiter;
    double m_lastCoinsCount = 0.0;
    engine::Subscription m_awaiterSubscription;
};

}  // namespace varno
