#pragma once
// EyesMovementTest: lets an artist try a movement on a character - it hands the movement
// its handler, points it at `target` and starts or stops it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno::techart {

namespace engine = varno::engine;

class BaseEyesMovement;
class EyesHandler;

class EyesMovementTest final : public engine::Behaviour {
public:
    engine::Ref<EyesHandler> handler;
    engine::Ref<BaseEyesMovement> movement;
    engine::Ref<engine::Transform> target;

    void StartMovement();
    void StopMovement();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EyesMovementTest>(*this); }
};

}  // namespace varno::techart
