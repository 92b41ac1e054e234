#pragma once
// BaseEyePostProcessor: filters the directions an EyesHandler aims its eyes along. The base
// keeps each direction inside a cone of `constraint` degrees around the head's forward
// (eyes cannot roll further than that in their sockets); subclasses change the direction
// first in OnPostProcess.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno::techart {

namespace engine = varno::engine;

class EyesHandler;

class BaseEyePostProcessor : public engine::Behaviour {
public:
    static constexpr float kDefaultConstraint = 20.0f;

    float constraint = kDefaultConstraint;
    engine::Ref<EyesHandler> handler;

    float Constraint() const { return constraint; }

    // OnPostProcess, then the cone clamp.
    virtual engine::Vector3 PostProcess(const engine::Vector3& eyeDir);
    virtual engine::Vector3 OnPostProcess(const engine::Vector3& eyeDir) { return eyeDir; }
    // The direction itself when it is inside the cone around the head's forward, otherwise
    // the nearest direction on the cone's rim. A direction at or behind the head's side
    // goes to the rim on its own side (eyes do not look backwards).
    engine::Vector3 ClampDirection(const engine::Vector3& dir) const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BaseEyePostProcessor>(*this); }
};

}  // namespace varno::techart
