#pragma once
// EyesStraightMovement: one glance from where the eyes look now to the target, over the
// settings' movement duration along the movement curve.
#include "engine/routine/RoutineHandle.h"
#include "techart/eyes/BaseEyesMovement.h"

namespace varno::techart {

class EyesStraightMovement final : public BaseEyesMovement {
public:
    bool Glancing() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EyesStraightMovement>(*this); }

protected:
    void OnStart() override;
    void OnStop() override;

private:
    engine::Routine Glance(engine::Vector3 from);

    engine::RoutineHandle movement;
};

}  // namespace varno::techart
