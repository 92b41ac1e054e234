// The mediation manager keeps the advertising contract, as every IAds does.
#include "tests/ads/mopub/MediationSituations.h"

namespace varno::testing {
namespace {

class MediationAdsSubject : public MediationSituations {
public:
    MediationAdsSubject() { Rebuild(QuickAds()); }
    IAds& Ads() { return *m_world->manager; }
    void DestroyAds() { m_world->manager.reset(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Mediation, AdsContract, MediationAdsSubject);

}  // namespace
}  // namespace varno::testing
