/*
 * Builds the painter in Start and releases it in OnDestroy; stamping or clearing outside that span
 * does nothing.
 */
#include "techart/textures/TextureRendererTest.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "techart/geometry/UVRectMapper.h"

namespace varno::techart {

void TextureRendererTest::Start() {
    // A null rendererProps falls back to the default configuration.
    tr = std::make_unique<TextureRenderer>(rect, rendererProps ? *rendererProps : TextureRendererProps{}, resolution);
    tr->Clear(backgroundColor);
    // The renderer and the filter are each optional; painting works without them.
    if (engine::MeshRenderer* r = renderer.Get()) r->material()->SetMainTexture(tr->Texture());
    if (engine::MeshFilter* f = filter.Get())
        if (auto mesh = f->mesh()) UVRectMapper::Map(f->transform(), *mesh, rect);
}

void TextureRendererTest::Render() {
    if (tr) tr->Render(tex, pos, scale, color);
}

void TextureRendererTest::Clear() {
    if (tr) tr->Clear(backgroundColor);
}

void TextureRendererTest::OnDestroy() {
    if (tr) tr->Dispose();
    tr.reset();
}

}  // namespace varno::techart
