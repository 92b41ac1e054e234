#pragma once
// ShopDebugShow: the module shortcuts of the debug console plus "Modules" ShopShow, which
// opens the shop with fresh arguments (its first tab, nothing to do when it closes).
#include "game/debug/ModuleDebugShow.h"

namespace zaffle {

class ShopDebugShow final : public ModuleDebugShow {
public:
    static constexpr std::string_view kShopShow = "ShopShow";

    std::vector<engine::DebugOption> Options() override;
    void ShopShow();
};

// The shop's tab indexes in this game.
struct ShopTabIndexes {
    static constexpr int PLATFORM_TAB_INDEX = 0;
};

}  // namespace zaffle
