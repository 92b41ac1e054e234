#pragma once
// ShopConfig: the one shop of the game: its tabs, the strategy that picks the next album
// item, and the pace of the random-open animation.
//
// Content form ("$type": "ShopConfig"; tabs and strategy name built-in resources or are inline):
//   { "m_randomSpeed": 0.25, "m_randomLoop": 5, "m_nextAlbumItemConfig": "OrderedNextAlbumItemConfig",
//     "m_tabs": ["ShopSticksTab", "ShopFillingsTab", "ShopPiecesTab"] }
#include "core/modules/loading/ConfigsInstaller.h"
#include "engine/assets/ConfigAsset.h"
#include "shop/model/NextAlbumItemConfig.h"
#include "shop/model/ShopItemsConfig.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varno {

class ShopConfig final : public engine::ConfigAsset, public IBindableConfig {
public:
    static constexpr std::string_view AssetTypeName = "ShopConfig";
    static constexpr std::string_view FullName = "Varno.Modules.Shop.Configs.ShopConfig";

    void BindSelf(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) override {
        BindConfigAs<ShopConfig>(container, self);
    }

    // Seconds per step of the random-open animation.
    float RandomSpeed() const { return m_randomSpeed; }
    // Random steps before the final one.
    int RandomLoop() const { return m_randomLoop; }
    NextAlbumItemConfig* GetNextAlbumItemConfig() const { return m_nextAlbumItemConfig.get(); }
    int TabsCount() const { return static_cast<int>(m_tabs.size()); }
    // None for an index out of range.
    ShopItemsConfigBase* GetTabConfig(int index) const;

    // Queues the strategy for injection in `container` (it reads the profile and the shop's data).
    void Init(engine::DiContainer& container);
    void Inject(engine::DiContainer& container) { Init(container); }

    void ReadValues(const engine::Json& values) override;

    float m_randomSpeed = 0.25f;
    int m_randomLoop = 5;
    std::shared_ptr<NextAlbumItemConfig> m_nextAlbumItemConfig;
    std::vector<std::shared_ptr<ShopItemsConfigBase>> m_tabs;
};

}  // namespace varno
