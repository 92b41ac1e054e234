/*
 * Places a camera's picture on its target and converts points between world, viewport and screen
 * space. The target size and the normalised rect give the pixel rect, which gives the aspect
 * unless one is set, and the aspect feeds both the projection matrix and the unprojection. Nothing
 * derived is cached, so a changed setting or moved transform shows in the next call. Enabling and
 * disabling add the camera to and remove it from the RenderSystem, where Main looks it up.
 */
#include "engine/render/Camera.h"

#include "engine/debug/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace varno::engine {
namespace {

// Engine view space looks down -Z; the engine's forward is +Z.
const Matrix4 kFlipZ = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

}  // namespace

// Besides the stack, m_registered is left at its default, because the copy has not been added to
// the RenderSystem until its own OnEnable runs. A new setting must be added to this list, or
// copies silently lose it.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      m_orthographic(other.m_orthographic),
      m_fieldOfView(other.m_fieldOfView),
      m_orthographicSize(other.m_orthographicSize),
      m_near(other.m_near),
      m_far(other.m_far),
      m_aspect(other.m_aspect),
      m_rect(other.m_rect),
      m_target(other.m_target),
      m_clearFlags(other.m_clearFlags),
      m_background(other.m_background),
      m_depth(other.m_depth),
      m_cullingMask(other.m_cullingMask),
      m_renderType(other.m_renderType),
      m_scriptableRenderer(other.m_scriptableRenderer),
      m_renderShadows(other.m_renderShadows) {}

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Get<RenderSystem>().MainCamera() : nullptr;
}

// --- where it draws ---

Vector2 Camera::targetSize() const {
    if (m_target) return {static_cast<float>(m_target->width()), static_cast<float>(m_target->height())};
    // Asks the engine that owns this camera's scene, not the current engine as Main does, so the
    // camera must be attached to a game object when it has no texture.
    return gameObject().manager().engine().Get<Screen>().info().size();
}

Rect Camera::pixelRect() const {
    Vector2 size = targetSize();
    // The normalised rect is clipped to the target, as a viewport cannot leave it.
    float x0 = std::clamp(m_rect.xMin(), 0.0f, 1.0f), y0 = std::clamp(m_rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(m_rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(m_rect.yMax(), 0.0f, 1.0f);
    // A rect from 0.5 to 1.5 across an 800 pixel wide target is clipped to 0.5 to 1 and covers
    // pixels 400 to 800.
    return Rect::MinMax(x0 * size.x, y0 * size.y, x1 * size.x, y1 * size.y);
}

// Rounds to the nearest pixel, so a width of 333.33 reports 333, while aspect() divides the
// unrounded sizes.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (m_aspect) return *m_aspect;
    Rect pixels = pixelRect();
    // A rect without height, such as one lying wholly outside the target, yields 1 rather than a
    // division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

bool Camera::RendersLayer(int layer) const {
    // The range is checked before the shift, since shifting by a negative count is undefined.
    if (layer < 0 || layer >= GameObject::kLayerCount) return false;
    return (m_cullingMask >> layer) & 1u;
}

// --- stacking ---

bool Camera::AddToStack(Camera& overlay) {
    if (&overlay == this) {
        Log::Warning("Camera '{}' cannot be on its own stack", name());
        return false;
    }
    if (overlay.renderType() != CameraRenderType::Overlay) {
        Log::Warning("Camera '{}' is a base camera: only overlay cameras go on the stack of '{}'", overlay.name(),
                     name());
        return false;
    }
    // References to destroyed cameras are dropped here, so the search below compares live ones
    // only.
    std::erase_if(m_stack, [](const Ref<Camera>& c) { return !c; });
    if (std::any_of(m_stack.begin(), m_stack.end(), [&](const Ref<Camera>& c) { return c.Get() == &overlay; })) {
        Log::Warning("Camera '{}' is already on the stack of '{}'", overlay.name(), name());
        return false;
    }
    m_stack.emplace_back(&overlay);
    return true;
}

bool Camera::RemoveFromStack(Camera& overlay) {
    return std::erase_if(m_stack, [&](const Ref<Camera>& c) { return !c || c.Get() == &overlay; }) > 0;
}

std::vector<Camera*> Camera::cameraStack() const {
    std::vector<Camera*> live;
    for (const auto& c : m_stack)
        if (Camera* camera = c.Get()) live.push_back(camera);
    return live;
}

// --- matrices ---

Matrix4 Camera::cameraToWorldMatrix() const {
    Matrix4 pose = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip stands on the right and so acts first: view point (0, 0, -5) becomes local (0, 0,
    // 5), five units ahead, before the pose moves it into the world.
    return pose * kFlipZ;
}

Matrix4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (m_orthographic)
        return glm::ortho(-m_orthographicSize * a, m_orthographicSize * a, -m_orthographicSize, m_orthographicSize,
                          m_near, m_far);
    return glm::perspective(glm::radians(m_fieldOfView), a, m_near, m_far);
}

// --- points and rays ---

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // on the camera's plane: far off to the side
    // Dividing by w gives -1 to 1 across the view, then halving and adding 0.5 gives 0 to 1, so
    // the centre lands on 0.5. The z comes from view space, not from clip depth, which is what
    // lets ViewportToWorldPoint undo this.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float distance = viewport.z;
    // At 60 degrees and distance 10 the half-height is 10 × tan(30°), about 5.77; an orthographic
    // view has the same half-height at any distance. With perspective, a z of 0 therefore
    // collapses every viewport point onto the camera's position.
    float halfHeight = m_orthographic ? m_orthographicSize : distance * std::tan(glm::radians(m_fieldOfView) * 0.5f);
    float halfWidth = halfHeight * aspect();
    Vector4 view((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, -distance, 1.0f);
    return Vector3(cameraToWorldMatrix() * view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect pixels = pixelRect();
    // An empty rect counts as one pixel in size, which keeps the division below finite.
    float w = pixels.width > 0.0f ? pixels.width : 1.0f, h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_near});
    // Perspective rays take their direction from the camera to the near-plane point, so the near
    // distance must not be 0, or both points coincide and no direction is left.
    Vector3 direction = m_orthographic ? transform().forward() : origin - transform().position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// --- life cycle ---

void Camera::OnEnable() {
    RenderSystem::Of(*this).Add(*this);
    m_registered = true;
}

void Camera::OnDisable() {
    // The flag pairs each removal with an earlier OnEnable, so a repeated call does nothing. The
    // system is looked up with TryOf because it may be absent by now, and the flag is cleared
    // either way.
    if (!m_registered) return;
    if (RenderSystem* system = RenderSystem::TryOf(*this)) system->Remove(*this);
    m_registered = false;
}

}  // namespace varno::engine
