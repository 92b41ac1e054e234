#pragma once
// Whether start-up shows the publisher's brand: the splash first, then the publisher logo,
// the game icon and the game name on the loading screen. Without it there is no splash and
// the loading screen shows only the progress.
//
// Content form (resources/LoadingLogoConfig.json):
//     { "$type": "LoadingLogoConfig", "m_useTolvexLoadings": true }
#include "engine/assets/ConfigAsset.h"

#include <memory>
#include <string_view>

namespace varno {

class LoadingLogoConfig final : public engine::ConfigAsset {
public:
    static constexpr std::string_view ResourceName = "LoadingLogoConfig";
    static constexpr std::string_view AssetTypeName = "LoadingLogoConfig";

    // The asset from the built-in resources, or nullptr (logged) when there is none.
    static std::shared_ptr<LoadingLogoConfig> Load();

    bool UseTolvexLoadings() const { return m_useTolvexLoadings; }
    void SetUseTolvexLoadings(bool value) { m_useTolvexLoadings = value; }

    void ReadValues(const engine::Json& values) override;

private:
    bool m_useTolvexLoadings = false;
};

}  // namespace varno
