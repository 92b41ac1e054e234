#include "ads/core/AbstractAdConfig.h"

#include "core/remote-configs/RemoteFloatField.h"

namespace varno {

AbstractAdConfig::AbstractAdConfig() {
    Remote(m_interstitialTimeout, RemoteFloatField("interstitial_timeout"));
    Remote(m_adsInterLoadTimeout, RemoteFloatField("ads_inter_load_timeout"));
    Remote(m_adsBannerLoadTimeout, RemoteFloatField("ads_banner_load_timeout"));
}

}  // namespace varno
