#include "ads/core/AbstractAdConfig.h"

#include "core/remote-configs/RemoteFloatField.h"

#include <cmath>

namespace varno {
namespace {

// The load spacings become whole milliseconds in an int: a day keeps far inside it, and no
// longer time is a sensible wait between two ads.
bool UsableSeconds(const float& seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f && seconds <= AbstractAdConfig::kMaxRemoteSeconds;
}

}  // namespace

AbstractAdConfig::AbstractAdConfig() {
    Remote(m_interstitialTimeout, RemoteFloatField("interstitial_timeout"), UsableSeconds);
    Remote(m_adsInterLoadTimeout, RemoteFloatField("ads_inter_load_timeout"), UsableSeconds);
    Remote(m_adsBannerLoadTimeout, RemoteFloatField("ads_banner_load_timeout"), UsableSeconds);
}

}  // namespace varno
