#pragma once
// DitchCamera: the orthographic camera under the track. It looks up at the placed
// platforms and renders what dips into them (the candy's layer) into a texture that covers
// exactly the platforms' ground rectangle; its renderer's merge pass keeps a mask of
// everything it has seen ("DitchMask"), and "DitchWorldSpace" = (min x, min z, size x,
// size z) tells shaders where that rectangle lies.
//
// Image orientation: the camera looks up (+Y) with world +Z as the image's up, so the
// texture's v grows with z and its u grows towards -x:
//     uv = (1 - (x - min x) / size x, (z - min z) / size z).
//
// The camera is switched on when a set-up gives it its texture (see DitchCameraObject.h).
// The track calls AddTargets(placed platforms) then CalculateCameraParameters() once per
// road build; a set-up whose box did not change does nothing.
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varno::engine {
class Camera;
class GameObject;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

inline constexpr std::string_view kDitchMaskProperty = "DitchMask";
inline constexpr std::string_view kDitchWorldSpaceProperty = "DitchWorldSpace";

class DitchCamera final : public engine::Behaviour {
public:
    // The longer side of the box maps to this many pixels.
    static constexpr int kTextureLongSide = 1024;
    static constexpr int kTextureDepthBits = 4;

    // Process-wide property identifiers of the two global shader values.
    static int DitchMaskId();
    static int DitchWorldSpaceId();

    // ---- set in the template ----
    engine::Ref<engine::Camera> m_camera;
    // Near and far clip distances.
    engine::Vector2 m_cameraClipPlane{1.0f, 2.0f};
    // The objects whose renderers the view must cover; each at most once.
    std::vector<engine::Ref<engine::GameObject>> m_targetObjectsList;

    // Appends each object not yet listed and forgets the last box, so the next set-up
    // always recomputes.
    void AddTargets(const std::vector<engine::GameObject*>& objects);
    // Fits the camera and makes its target texture (see the header comment).
    void CalculateCameraParameters();

    // The box of the last set-up (all zero before the first). After a set-up without any
    // target it is the inverted start box (extents negative), which makes no texture.
    const engine::Bounds& LastTargetBounds() const { return m_lastTargetBounds; }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DitchCamera>(*this); }

private:
    engine::Bounds m_lastTargetBounds;
};

}  // namespace zaffle
