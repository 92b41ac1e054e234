#pragma once
// The finish person's template and the level's camera rig.
//
// Values of "ZafflePerson" (content/levels/persons/*.json), all optional:
//   see PersonTemplate.h
#include <string_view>

namespace varno::engine {
class GameObject;
class TemplateRegistry;
class Transform;
}  // namespace varno::engine

namespace zaffle {

class CameraStatesManager;
class StickFollowCamera;

inline constexpr std::string_view kPersonTemplate = "ZafflePerson";
inline constexpr std::string_view kPersonAnimator = "animators/FinishPerson.json";
inline constexpr std::string_view kCameraStatesAnimator = "animators/CameraStates.json";
// Camera-state triggers of the rig's animator.
inline constexpr std::string_view kCameraFollowTrigger = "follow";
inline constexpr std::string_view kCameraFinishTrigger = "finish";

void RegisterFinishTemplates(varno::engine::TemplateRegistry& templates);

struct CameraRig {
    CameraStatesManager* states = nullptr;
    StickFollowCamera* follower = nullptr;
};
// The rig of virtual cameras with its animator, and the main camera tagged "MainCamera"
// that follows the stick, under `parent`.
CameraRig CreateCameraRig(varno::engine::Transform* parent);

}  // namespace zaffle
