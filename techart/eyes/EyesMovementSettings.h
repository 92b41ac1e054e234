#pragma once
// EyesMovementSettings: how eye movements are timed - how long the eyes take to come
// under a movement's control (and to be released) and how long one glance takes, each with
// its easing curve.
//
// Content writes it as a configuration asset:
//   { "startDuration": 0.5, "startCurve": "InOutSine", "movementDuration": 0.3, "movementCurve": "OutSine" }
#include "engine/assets/ConfigAsset.h"
#include "engine/tween/Ease.h"

#include <string_view>

namespace varno::techart {

namespace engine = varno::engine;

class EyesMovementSettings : public engine::ConfigAsset {
public:
    static constexpr std::string_view TypeName = "EyesMovementSettings";

    float startDuration = 0.5f;
    engine::Ease startCurve = engine::Ease::InOutSine;
    float movementDuration = 0.3f;
    engine::Ease movementCurve = engine::Ease::InOutSine;

    float StartDuration() const { return startDuration; }
    float MovementDuration() const { return movementDuration; }
    float EvaluateStart(float t) const { return engine::Evaluate(startCurve, t); }
    float EvaluateMovement(float t) const { return engine::Evaluate(movementCurve, t); }

    // Unknown curve names throw, as values of the wrong kind do.
    void ReadValues(const engine::Json& values) override;
    // Makes the asset known to content by its type name.
    static void Register();
};

}  // namespace varno::techart
