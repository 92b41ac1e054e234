#pragma once
// TextureRenderer: paints into a square render texture that stands for a world rectangle -
// each Render stamps a texture, tinted, at a world position and size (footprints, splats,
// a map of where something has been), over what was painted before.
//
// The stamping shader reads the image so far as "_BlendTex". A shader cannot sample the
// image it draws into, so the image is first copied aside and the stamp drawn from the copy
// into the texture.
#include "engine/assets/ConfigAsset.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno::engine {
class RenderSystem;
}

namespace varno::techart {

namespace engine = varno::engine;

// The configuration of texture renderers: the stamping material's shader.
class TextureRendererProps : public engine::ConfigAsset {
public:
    static constexpr std::string_view TypeName = "TextureRendererProps";
    std::string BlitTexture = "TextureStamp";

    void ReadValues(const engine::Json& values) override;
    static void Register();
};

class TextureRenderer {
public:
    static int BlendTexId();
    static int RenderTexId();
    static int TextureStId();
    static int ColorId();

    // Needs a live engine (its render system draws the stamps).
    TextureRenderer(const engine::Rect& rect, const TextureRendererProps& props, int textureSize);
    ~TextureRenderer();
    TextureRenderer(const TextureRenderer&) = delete;
    TextureRenderer& operator=(const TextureRenderer&) = delete;

    const std::shared_ptr<engine::RenderTexture>& Texture() const { return rt; }
    const engine::Rect& Rect() const { return rect; }
    const std::shared_ptr<engine::Material>& Material() const { return material; }

    // Stamps `texture` centred on the world point `pos` (x, y in the rectangle's plane),
    // `scale` world units across, tinted by `color`.
    void Render(std::shared_ptr<engine::Texture> texture, const engine::Vector2& pos, float scale,
                const engine::Color& color);
    // Makes the whole image `background`.
    void Clear(const engine::Color& background);
    // Lets the images go; the renderer paints no more.
    void Dispose();

    // Where a stamp lands, as the shader reads it: its centre's offset from the image's
    // centre and its size, both as shares of the rectangle.
    static engine::Vector4 StampPlacement(const engine::Rect& rect, const engine::Vector2& pos, float scale);

private:
    engine::RenderSystem* Renderer() const;

    engine::Rect rect;
    std::shared_ptr<engine::RenderTexture> rt;
    std::shared_ptr<engine::RenderTexture> back;  // the image so far, which the stamp reads
    std::shared_ptr<engine::Material> material;
};

}  // namespace varno::techart
