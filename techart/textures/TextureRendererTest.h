#pragma once
// TextureRendererTest: lets an artist paint on an object - it keeps a TextureRenderer over
// `rect`, shows its image as the main texture of the object's material (the mesh's UVs
// laid out over the same rectangle from above), and stamps `tex` at `pos` on request.
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"
#include "techart/textures/TextureRenderer.h"

#include <memory>

namespace varno::engine {
class MeshFilter;
class MeshRenderer;
}  // namespace varno::engine

namespace varno::techart {

class TextureRendererTest final : public engine::Behaviour {
public:
    std::shared_ptr<const TextureRendererProps> rendererProps = std::make_shared<TextureRendererProps>();
    int resolution = 256;
    engine::Color backgroundColor{0, 0, 0, 0};
    engine::Rect rect{-5, -5, 10, 10};
    std::shared_ptr<engine::Texture> tex;
    engine::Color color;
    engine::Vector2 pos{0.0f};
    float scale = 1.0f;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::MeshFilter> filter;

    void Render();
    void Clear();
    TextureRenderer* Renderer() const { return tr.get(); }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<TextureRenderer> tr;
};

}  // namespace varno::techart
