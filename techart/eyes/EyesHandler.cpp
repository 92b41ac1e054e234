/*
 * Turns one focus point into a direction per eye, then rotates the eye bones towards them.
 * Changing the focus or its scale goes through UpdateTargets, which stores the directions; Aim
 * only reads the stored ones, so eye or head motion alone does not refresh them. The
 * post-processor has its say in AimEye, just before the rotation.
 */
#include "techart/eyes/EyesHandler.h"

#include "techart/eyes/BaseEyePostProcessor.h"

namespace varno::techart {
namespace {

engine::Vector3 Normalised(const engine::Vector3& v, const engine::Vector3& fallback) {
    // A focus lying on the eye itself has no direction, and normalizing a zero vector would give
    // NaN.
    return glm::dot(v, v) > 1e-12f ? glm::normalize(v) : fallback;
}

}  // namespace

float EyesHandler::Constraint() const {
    const BaseEyePostProcessor* post = eyePostProcessor.Get();
    return post ? post->Constraint() : BaseEyePostProcessor::kDefaultConstraint;
}

void EyesHandler::Init(engine::Transform* root) {
    headRoot = root;
    ResetTarget();
}

void EyesHandler::ResetTarget() {
    focusScale = 1.0f;
    const engine::Transform* head = headRoot.Get();
    const engine::Transform *l = left.Get(), *r = right.Get();
    // With an eye missing, the middle from the last UpdateTargets stands in.
    const engine::Vector3 middle = l && r ? (l->position() + r->position()) * 0.5f : eyesPos;
    const engine::Vector3 forward = head ? head->forward() : engine::Vector3(0, 0, 1);
    focusPos = middle + forward * focusDistance;
    UpdateTargets();
}

void EyesHandler::SetFocusTarget(const engine::Vector3& point) {
    focusPos = point;
    UpdateTargets();
}

void EyesHandler::SetFocusScale(float scale) {
    focusScale = scale;
    UpdateTargets();
}

void EyesHandler::UpdateTargets() {
    const engine::Transform* head = headRoot.Get();
    const engine::Transform *l = left.Get(), *r = right.Get();
    if (!head || !l || !r) return;
    const engine::Vector3 leftEye = l->position(), rightEye = r->position();
    // A quarter of the eye distance to each side: eyes 0.06 apart at scale 1 give m = 0.015, so
    // the two points lie 0.03 apart.
    const float m = glm::distance(leftEye, rightEye) * 0.5f * 0.5f * focusScale;
    const engine::Vector3 side = head->right();
    leftFocus = focusPos - side * m;
    rightFocus = focusPos + side * m;
    leftDir = Normalised(leftFocus - leftEye, head->forward());
    rightDir = Normalised(rightFocus - rightEye, head->forward());
    eyesPos = (leftEye + rightEye) * 0.5f;
    // Overwrites the configured distance, so a later ResetTarget looks ahead at the distance of
    // the latest focus.
    focusDistance = glm::distance(eyesPos, focusPos);
}

void EyesHandler::Aim() {
    engine::Transform *l = left.Get(), *r = right.Get();
    if (!headRoot || !l || !r) return;
    AimEye(*l, leftDir);
    AimEye(*r, rightDir);
}

void EyesHandler::AimEye(engine::Transform& eye, engine::Vector3& dir) const {
    // `dir` refers to leftDir or rightDir, so LeftDir() and RightDir() return the processed
    // direction afterwards.
    if (BaseEyePostProcessor* post = eyePostProcessor.Get()) dir = post->PostProcess(dir);
    const engine::Vector3 forward = eye.forward();
    // Weight 0 keeps the eye's present forward and 1 takes `dir` fully; values between cover that
    // share of the remaining gap on each call.
    const engine::Vector3 look = forward + (dir - forward) * engine::Clamp01(weight);
    eye.SetRotation(engine::LookRotation(look, headRoot->up()));
}

}  // namespace varno::techart
