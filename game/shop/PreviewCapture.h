#pragma once
// PreviewCapture: on the shop's 3D preview holder. The engine draws a camera's meshes before
// its canvases, so a model placed among the panel's images would be painted over by the
// panel's background. Instead a camera of its own, behind the holder and facing it as the
// UI camera does, draws only the preview layer into a render texture; the interface shows
// that texture (known to the engine's texture library by `TextureName()`) on the image
// that covers the holder. The camera's view is kept to the holder's rectangle whatever the
// canvas's scale, so the model appears exactly where the frame is.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace varno::engine {
class Camera;
class Image;
class RenderTexture;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

class PreviewCapture final : public engine::Behaviour {
public:
    // The layer the preview models are put on (the shop's "UI3D"); only the capture's camera
    // draws it.
    static constexpr int kPreviewLayer = 6;
    static constexpr int kTextureSize = 512;
    static constexpr const char* kTextureName = "ShopPreview";

    // Template setting: the image that shows the captured picture.
    engine::Image* m_image = nullptr;

    engine::Camera* PreviewCamera() const { return m_camera.Get(); }
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return m_texture; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FitView();

    engine::Ref<engine::Camera> m_camera;
    std::shared_ptr<engine::RenderTexture> m_texture;
};

}  // namespace zaffle
