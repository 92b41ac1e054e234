#pragma once
// Fired once on the signal bus when the ad SDK has been started, with the ad system's name.
// Declared at start-up with optional subscribers: firing it with nobody listening is fine.
#include <string>
#include <string_view>

namespace varno {

struct AdsInitedSignal {
    static constexpr std::string_view FullName = "Varno.Core.Services.Ads.AdsInitedSignal";

    std::string AdName;
};

}  // namespace varno
