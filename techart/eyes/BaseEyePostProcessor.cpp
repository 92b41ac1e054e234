#include "techart/eyes/BaseEyePostProcessor.h"

#include "engine/scene/Transform.h"
#include "techart/eyes/EyesHandler.h"

#include <cmath>

namespace varno::techart {

engine::Vector3 BaseEyePostProcessor::PostProcess(const engine::Vector3& eyeDir) {
    return ClampDirection(OnPostProcess(eyeDir));
}

engine::Vector3 BaseEyePostProcessor::ClampDirection(const engine::Vector3& dir) const {
    const EyesHandler* eyes = handler.Get();
    const engine::Transform* head = eyes ? eyes->Transform() : nullptr;
    if (!head) return dir;
    const float limit = eyes->Constraint();
    engine::Vector3 local = head->InverseTransformDirection(dir);
    const float sideways = std::hypot(local.x, local.y);
    if (local.z <= 0.0f) {
        // Behind the cone's apex the formula's radius turns negative and would mirror the
        // direction backwards: the rim on the same side is the nearest eyes can reach.
        const engine::Vector2 side = sideways > 1e-6f ? engine::Vector2(local.x, local.y) / sideways : engine::Vector2(0.0f);
        const float r = std::tan(glm::radians(limit));
        return glm::normalize(head->TransformDirection(engine::Vector3(side * r, 1.0f)));
    }
    const float r = local.z * std::tan(glm::radians(limit));
    if (sideways < r) return dir;
    local.x *= r / sideways;
    local.y *= r / sideways;
    return glm::normalize(head->TransformDirection(local));
}

}  // namespace varno::techart
