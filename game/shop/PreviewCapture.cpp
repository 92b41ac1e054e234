#include "game/shop/PreviewCapture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zaffle {

namespace {

// How far behind the holder the camera stands, in the holder's own units: well beyond the
// fitted model's depth, so no part of it is clipped.
constexpr float kCameraDistance = 2000.0f;

}  // namespace

void PreviewCapture::Awake() {
    m_texture = engine::RenderTexture::Create(kTextureSize, kTextureSize, 24);
    auto* object = engine::GameObject::Create("PreviewCamera", &transform());
    object->SetLayer(kPreviewLayer);
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetCullingMask(1u << kPreviewLayer);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(engine::Color(0, 0, 0, 0));  // the panel shows through around the model
    camera.SetRenderShadows(false);
    camera.SetTargetTexture(m_texture);
    // Drawn before the cameras that show the interface, so the picture is this frame's.
    camera.SetDepth(-100.0f);
    m_camera = &camera;
    engine::Engine::Current().Get<engine::TextureLibrary>().Register(kTextureName, m_texture);
    FitView();
}

// The template sets the image once the component is added (and awoken).
void PreviewCapture::Start() {
    if (m_image) m_image->SetSprite(kTextureName);
}

void PreviewCapture::LateUpdate() { FitView(); }

void PreviewCapture::FitView() {
    engine::Camera* camera = m_camera.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    // The canvas scales the holder into the world: the camera's view covers its rectangle.
    const float scale = std::max(1e-6f, transform().lossyScale().y);
    const engine::Vector2 size = rect->rect().size();
    // The picture keeps its square shape inside the rectangle (see the template), so the view
    // is the rectangle's shorter side across.
    camera->SetOrthographicSize(std::max(1.0f, std::min(size.x, size.y)) * 0.5f * scale);
    camera->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f, 0.0f, -kCameraDistance),
                                                    engine::Quaternion(1, 0, 0, 0));
    camera->SetNearClipPlane(1.0f * scale);
    camera->SetFarClipPlane(kCameraDistance * 2.0f * scale);
}

void PreviewCapture::OnDestroy() {
    auto& library = engine::Engine::Current().Get<engine::TextureLibrary>();
    // Only the texture this capture registered: a newer panel's stays.
    if (library.TryGet(kTextureName) == m_texture) library.Remove(kTextureName);
}

}  // namespace zaffle
