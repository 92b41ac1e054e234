#pragma once
// EyesHandler: aims a character's two eye bones at a focus point in front of the head.
//
// The focus is split into one point per eye, `focusScale` apart sideways (0: both eyes on
// the same point; larger values let the eyes diverge), and each eye turns towards its own
// point - blended from where it looks now by `weight` and kept inside the cone that the
// post-processor allows. Aiming runs in the late update, after movement components have
// placed the focus for the frame.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno::techart {

namespace engine = varno::engine;

class BaseEyePostProcessor;

class EyesHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> headRoot;
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
    float focusDistance = 1.0f;
    float focusScale = 1.0f;
    engine::Ref<BaseEyePostProcessor> eyePostProcessor;
    float weight = 1.0f;

    engine::Transform* Transform() const { return headRoot.Get(); }
    float FocusDistance() const { return focusDistance; }
    // The post-processor's cone half-angle in degrees (the default cone's 20 without one,
    // for movements that choose targets inside it).
    float Constraint() const;
    const engine::Vector3& EyesPos() const { return eyesPos; }
    const engine::Vector3& FocusPos() const { return focusPos; }
    const engine::Vector3& LeftFocus() const { return leftFocus; }
    const engine::Vector3& RightFocus() const { return rightFocus; }
    const engine::Vector3& LeftDir() const { return leftDir; }
    const engine::Vector3& RightDir() const { return rightDir; }

    virtual void Init(engine::Transform* root);
    // Looks straight ahead at `focusDistance`, with the default spread.
    void ResetTarget();
    void SetFocusTarget(const engine::Vector3& point);
    void SetFocusScale(float scale);
    void SetWeight(float value) { weight = value; }
    // Recomputes the per-eye points and directions from the focus.
    void UpdateTargets();
    // Turns the eyes now (the late update does this every frame).
    void Aim();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EyesHandler>(*this); }

protected:
    void Start() override { UpdateTargets(); }
    void LateUpdate() override { Aim(); }

private:
    void AimEye(engine::Transform& eye, engine::Vector3& dir) const;

    engine::Vector3 eyesPos{0.0f};
    engine::Vector3 focusPos{0.0f, 0.0f, 1.0f};
    engine::Vector3 leftFocus{0.0f};
    engine::Vector3 rightFocus{0.0f};
    engine::Vector3 leftDir{0.0f, 0.0f, 1.0f};
    engine::Vector3 rightDir{0.0f, 0.0f, 1.0f};
};

}  // namespace varno::techart
