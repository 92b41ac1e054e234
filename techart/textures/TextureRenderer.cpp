/*
 * Stamps textures into one render target while a second target of the same size holds the image as
 * it was before the current stamp. Render fills in the material's inputs, copies the picture aside
 * and then draws back through the material. Render and Clear both get the render system through
 * Renderer, and quietly do nothing when it gives null.
 */
#include "techart/textures/TextureRenderer.h"

#include "engine/assets/ConfigAssetFactory.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"

namespace varno::techart {

void TextureRendererProps::ReadValues(const engine::Json& values) {
    // A key left out keeps the value already there, by default the one from the header.
    if (values.contains("BlitTexture")) BlitTexture = values["BlitTexture"].get<std::string>();
}

void TextureRendererProps::Register() {
    engine::ConfigAssetFactory::Global().Register<TextureRendererProps>(TypeName);
}

// The id is looked up on the first call and kept, as in the functions below, so nothing is asked
// of the shader system during static initialisation.
int TextureRenderer::BlendTexId() {
    static const int id = engine::Shader::PropertyToID("_BlendTex");
    return id;
}
int TextureRenderer::RenderTexId() {
    static const int id = engine::Shader::PropertyToID("_RenderTex");
    return id;
}
int TextureRenderer::TextureStId() {
    static const int id = engine::Shader::PropertyToID("_Texture_ST");
    return id;
}
int TextureRenderer::ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

TextureRenderer::TextureRenderer(const engine::Rect& rect, const TextureRendererProps& props, int textureSize)
    : rect(rect),
      rt(engine::RenderTexture::Create(textureSize, textureSize, 0, engine::RenderTextureFormat::Default)),
      back(engine::RenderTexture::Create(textureSize, textureSize, 0, engine::RenderTextureFormat::Default)),
      material(std::make_shared<engine::Material>("TextureRenderer")) {
    rt->SetName("TextureRenderer");
    back->SetName("TextureRenderer (so far)");
    material->SetShader(props.BlitTexture);
    // Bound once, since `back` stays the same object until Dispose and only its contents change.
    material->SetTexture(engine::Shader::PropertyName(BlendTexId()), back);
}

TextureRenderer::~TextureRenderer() = default;

// Null without a running engine or once Dispose has let `rt` go.
engine::RenderSystem* TextureRenderer::Renderer() const {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine && rt ? &engine->Get<engine::RenderSystem>() : nullptr;
}

// For a rectangle from (-5, -5), 10 by 10, a stamp of scale 1 at (2.5, 0) gives (0.25, 0, 0.1,
// 0.1). Each axis is divided by its own side, so both sides must be non-zero.
engine::Vector4 TextureRenderer::StampPlacement(const engine::Rect& rect, const engine::Vector2& pos, float scale) {
    const engine::Vector2 c = rect.center();
    return {(pos.x - c.x) / rect.width, (pos.y - c.y) / rect.height, scale / rect.width, scale / rect.height};
}

void TextureRenderer::Render(std::shared_ptr<engine::Texture> texture, const engine::Vector2& pos, float scale,
                             const engine::Color& color) {
    engine::RenderSystem* renderer = Renderer();
    if (!renderer || !texture) return;
    // Shaders read a material's base colour as "_Color".
    material->SetColor(color);
    material->SetTexture(engine::Shader::PropertyName(RenderTexId()), std::move(texture));
    material->SetVector(engine::Shader::PropertyName(TextureStId()), StampPlacement(rect, pos, scale));
    // The copy has to come first: `back` still lacks the previous stamp, and drawing from it as it
    // stands would lose that stamp.
    renderer->Blit(rt.get(), back.get());
    renderer->Blit(back.get(), rt.get(), material.get());
}

void TextureRenderer::Clear(const engine::Color& background) {
    if (engine::RenderSystem* renderer = Renderer()) renderer->Clear(rt.get(), background);
}

// The material can be held elsewhere through Material(), so its reference to `back` is cleared
// too, or the image would live on with it. Calling this again does no harm.
void TextureRenderer::Dispose() {
    if (material) material->SetTexture(engine::Shader::PropertyName(BlendTexId()), std::shared_ptr<engine::Texture>());
    rt.reset();
    back.reset();
}

}  // namespace varno::techart
