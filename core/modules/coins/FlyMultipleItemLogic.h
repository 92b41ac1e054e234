#pragma once
// FlyMultipleItemLogic: a burst of up to m_maxItemsCount items that scatter around the start
// point and then fly one after another into the target. The amount is split into equal
// shares rounded to cents; the last item carries the remainder, so the shares always add
// up to the amount exactly and a counter fed by them ends on the new total.
//
// Each item has its own timeline, tagged with this strategy (Stop kills them by that tag):
// wait 0.03 s; scatter by a random direction times m_explosionRadius over m_waitTime
// (out-circular); wait its stagger (a running sum of random intervals in
// [m_minFlyInterval, m_maxFlyInterval]); fly over m_flyTime with m_animType, keeping the
// start's depth; report its share. Its item goes back to the pool when the timeline ends or
// is stopped.
//
// Content form ("$type": "FlyMultipleItemLogic"):
//   { "m_maxItemsCount": 10, "m_explosionRadius": [200, 200], "m_minFlyInterval": 0.05,
//     "m_maxFlyInterval": 0.08, "m_waitTime": 0.4, "m_flyTime": 1.1, "m_animType": "OutSine" }
#include "core/modules/coins/FlyItemLogic.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace varno {

class FlyMultipleItemLogic : public FlyItemLogic {
public:
    static constexpr std::string_view AssetTypeName = "FlyMultipleItemLogic";
    // The pause before the burst, so the items are seen at the start point first.
    static constexpr float kBurstDelay = 0.03f;

    FlyMultipleItemLogic() = default;

    void StartFlyItem(const FlyItemData& flyItemData, StepCompleted onStepCompleted, Completed onCompleted) override;
    // Kills every timeline of this strategy: the items return to the pool, and neither the
    // shares of the items still in the air nor the end are reported.
    void Stop() override;

    // The amount of each item for `itemsCount` split over at most `maxItemsCount` items.
    static std::vector<double> Shares(double itemsCount, int maxItemsCount);

    void ReadValues(const engine::Json& values) override;

    int m_maxItemsCount = 10;
    engine::Vector2 m_explosionRadius{200.0f, 200.0f};
    float m_minFlyInterval = 0.05f;
    float m_maxFlyInterval = 0.08f;
    float m_waitTime = 0.4f;
};

}  // namespace varno
