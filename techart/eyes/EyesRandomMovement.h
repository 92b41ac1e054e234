#pragma once
// EyesRandomMovement: eyes that look around by themselves. Now and then (with the chance
// `chanceForChange` after each idle spell) they glance to a new point chosen at random
// inside the post-processor's cone; in between they rest on it with a slow, small wander
// (Perlin noise, up to `innerConeAngle` degrees) so they never freeze. The focus point
// trails its target quickly during a glance and lazily while resting.
#include "engine/routine/RoutineHandle.h"
#include "techart/eyes/BaseEyesMovement.h"

namespace varno::techart {

class EyesRandomMovement final : public BaseEyesMovement {
public:
    float innerConeAngle = 10.0f;
    float idleDuration = 2.0f;
    float chanceForChange = 0.5f;
    float idleMovementSpeed = 0.5f;

    void UpdateHandler() override;
    bool LookingAround() const;
    float CurrMovementSpeed() const { return currMovementSpeed; }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EyesRandomMovement>(*this); }

protected:
    void OnStart() override;
    void OnStop() override;

private:
    struct Angles {
        float a = 0.0f, b = 0.0f;  // degrees right and up of the head's forward
    };

    engine::Routine LookAround();
    Angles NewTarget(engine::Vector3& target) const;
    engine::Vector3 PointAt(float a, float b) const;

    float originalDistance = 1.0f;
    float currMovementSpeed = 0.0f;
    float changeDuration = 0.3f;
    engine::RoutineHandle routine;
};

}  // namespace varno::techart
