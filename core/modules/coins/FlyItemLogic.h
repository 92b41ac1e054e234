#pragma once
// FlyItemLogic: how items fly from a start point into a target on the interface, as a
// replaceable strategy asset. The flight reports each landed item's amount and then its end.
//
// Content form (members of every strategy): { "m_flyTime": 1.1, "m_animType": "OutSine" }
#include "core/modules/coins/FlyItemData.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace varno {

class FlyItemLogic : public engine::ConfigAsset {
public:
    using StepCompleted = std::function<void(double amount)>;
    using Completed = std::function<void()>;

    // Starts a flight of `flyItemData.ItemsCount()`: `onStepCompleted` receives the amount
    // of each item as it lands, `onCompleted` follows the last one. Either may be empty.
    virtual void StartFlyItem(const FlyItemData& flyItemData, StepCompleted onStepCompleted, Completed onCompleted) = 0;
    // Stops every running flight of this strategy without completing it; the base has none.
    virtual void Stop() {}

    void ReadValues(const engine::Json& values) override;

    float m_flyTime = 1.1f;
    engine::Ease m_animType = engine::Ease::OutSine;

protected:
    FlyItemLogic() = default;
};

}  // namespace varno
