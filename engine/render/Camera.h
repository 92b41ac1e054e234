#pragma once
// Camera: a view of the world, drawn to the screen or into a render texture.
//
// Conventions: the camera looks along its transform's forward (+Z) with +Y up; its view
// space looks down -Z (worldToCameraMatrix flips Z), and projectionMatrix maps to clip space
// with depth from -1 to 1. Viewport points run from (0, 0) at the bottom left to (1, 1) at
// the top right of the camera's rect; screen points are pixels of the target (the render
// texture, or the engine's Screen) from the bottom left. The z of a viewport or screen
// point is the distance in front of the camera, in world units.
//
// A perspective camera has a vertical field of view; an orthographic one shows
// 2 × orthographicSize world units from the bottom to the top of its view. The aspect is the
// pixel width over the pixel height unless set.
//
// Order and stacking: the RenderSystem draws every enabled base camera in ascending depth
// (ties in the order they were enabled). A base camera's stack lists overlay cameras that
// are drawn right after it, in stack order, over its image and into its target; an overlay
// camera is drawn only through a stack. Camera::Main() is the enabled camera tagged
// "MainCamera" with the highest depth.
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace varno::engine {

enum class CameraClearFlags {
    SolidColor,  // colour to the background colour, depth cleared
    Depth,       // depth only: the image below stays
    Nothing,
};

enum class CameraRenderType { Base, Overlay };

class ScriptableRenderer;

class Camera final : public Behaviour {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    Camera() = default;
    Camera(const Camera& other);  // settings and target; the stack is not copied

    // The main camera of the current engine, or nullptr.
    static Camera* Main();

    // --- projection ---
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Vertical, in degrees.
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    // Half the view's height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    // Back to following the pixel size.
    void ResetAspect() { m_aspect.reset(); }

    // --- where it draws ---
    // The normalised part of the target it draws into; the whole target by default.
    const Rect& rect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    // The rect in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The render texture it draws into, or nullptr for the screen.
    RenderTexture* targetTexture() const { return m_target.get(); }
    const std::shared_ptr<RenderTexture>& sharedTargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_target = std::move(texture); }
    // The size of the target in pixels (texture or screen).
    Vector2 targetSize() const;

    // --- clearing, order, layers ---
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    bool RendersLayer(int layer) const;

    // --- stacking ---
    CameraRenderType renderType() const { return m_renderType; }
    void SetRenderType(CameraRenderType type) { m_renderType = type; }
    // Appends an overlay camera to this camera's stack. The camera itself, a base camera and
    // one already on the stack are refused with a warning (returns false).
    bool AddToStack(Camera& overlay);
    bool RemoveFromStack(Camera& overlay);
    void ClearStack() { m_stack.clear(); }
    // The stack's cameras that still exist, in order.
    std::vector<Camera*> cameraStack() const;

    // --- render pipeline ---
    // Whether the backend draws a shadow map for this camera (cameras that only record
    // where things are, such as mask cameras, spare it).
    bool renderShadows() const { return m_renderShadows; }
    void SetRenderShadows(bool render) { m_renderShadows = render; }
    // The renderer set-up whose features add render passes to this camera's frames
    // (ScriptableRenderer.h), or none. Shared: copies of the camera use the same one.
    const std::shared_ptr<ScriptableRenderer>& scriptableRenderer() const { return m_scriptableRenderer; }
    void SetScriptableRenderer(std::shared_ptr<ScriptableRenderer> renderer) {
        m_scriptableRenderer = std::move(renderer);
    }

    // --- matrices ---
    // World to view space (position and rotation only; the transform's scale is ignored).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;
    Matrix4 projectionMatrix() const;

    // --- points and rays ---
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point: away from the camera's position for a
    // perspective camera, along forward for an orthographic one.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    std::optional<float> m_aspect;
    Rect m_rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> m_target;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0.19f, 0.30f, 0.47f, 0.0f};
    float m_depth = 0.0f;
    std::uint32_t m_cullingMask = kEverything;
    CameraRenderType m_renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> m_stack;
    std::shared_ptr<ScriptableRenderer> m_scriptableRenderer;
    bool m_renderShadows = true;
    bool m_registered = false;
};

}  // namespace varno::engine
