#pragma once
// BaseEyesMovement: moves an EyesHandler's focus point over time. Starting a movement
// blends the handler's weight up to 1 over the settings' start duration (the eyes come
// under the movement's control) and stopping blends it back down to 0 before the movement
// lets go; subclasses decide where the focus goes in OnStart and OnStop.
//
// While moving, every frame hands `currFocusPos` to the handler.
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "techart/eyes/EyesMovementSettings.h"

#include <functional>
#include <memory>

namespace varno::techart {

class EyesHandler;

class BaseEyesMovement : public engine::Behaviour {
public:
    std::shared_ptr<const EyesMovementSettings> settings = std::make_shared<EyesMovementSettings>();

    virtual void Init(EyesHandler* eyesHandler);
    virtual void SetTarget(const engine::Vector3& target);
    virtual void StartMovement();
    virtual void StopMovement();
    virtual void UpdateHandler();

    EyesHandler* Handler() const { return handler.Get(); }
    bool Moving() const { return moving; }
    // The start curve's last value.
    float Weight() const { return weight; }
    const engine::Vector3& CurrFocusPos() const { return currFocusPos; }
    const engine::Vector3& TargetFocusPos() const { return targetFocusPos; }

protected:
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    void Update() override;

    // Calls onProgress(min(1, elapsed / duration)) once a frame, the frame time added before
    // each call, until the time is up; a duration that is not positive reports 1 at once.
    static engine::Routine DoProgress(float duration, std::function<void(float)> onProgress);
    const EyesMovementSettings& Settings() const;
    // Whether one of this movement's routines still runs.
    static bool Running(engine::RoutineHandle handle);

    engine::Ref<EyesHandler> handler;
    engine::Vector3 currFocusPos{0.0f};
    engine::Vector3 targetFocusPos{0.0f};
    engine::RoutineHandle lerpingWeight;
    float weight = 0.0f;
    bool moving = false;

private:
    // Blends the handler's weight from its present value towards `to`, then calls `done`.
    void LerpWeight(float to, std::function<void()> done);
    engine::Routine WeightBlend(float from, float to, std::function<void()> done);
};

}  // namespace varno::techart
