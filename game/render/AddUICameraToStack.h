#pragma once
// AddUICameraToStack: on the level's main camera. From its first frame (Start, so the
// template has set m_cameraWithStack) it looks once per frame for an enabled camera on an
// object tagged "UiCamera"; when found, that camera becomes an overlay camera at the end
// of m_cameraWithStack's stack, so the UI is drawn over the level's image.
//
// When the component goes (the level is released), TearDown takes the UI camera off the
// stack and makes it a base camera again: an overlay camera is drawn only through a stack,
// and the UI must not vanish with the level's camera.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>

namespace varno::engine {
class Camera;
}

namespace zaffle {

namespace engine = varno::engine;

inline constexpr std::string_view kUiCameraTag = "UiCamera";

class AddUICameraToStack final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> m_cameraWithStack;

    // The cached UI camera, looked up (enabled, tagged "UiCamera") while there is none; nullptr
    // when no such camera exists yet.
    engine::Camera* UiCamera();
    bool IsStacked() const { return m_stacked; }
    // Off the stack and a base camera again.
    void TearDown();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndStack();

    engine::Ref<engine::Camera> m_uiCamera;
    bool m_stacked = false;
};

}  // namespace zaffle
