#pragma once
// TexturePainter: draws flat art into a new texture in code - gradients, glows, discs,
// rings, rounded rectangles and pills, polygons and lines of text - each edge anti-aliased
// over one pixel and laid over what is there already, so icons, logos and backgrounds can
// ship as a few lines of drawing instead of image files.
//
// Coordinates are pixels from the bottom-left corner, as the texture's rows run. Colours
// are laid on with their alpha; the result keeps transparency where nothing was drawn.
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Rect.h"
#include "techart/textures/Gradient.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

class TexturePainter {
public:
    // Sizes below one pixel throw std::invalid_argument.
    TexturePainter(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    void Fill(const engine::Color& color);
    // The gradient from the bottom (0) to the top (1) of the image.
    void VerticalGradient(const Gradient& gradient);
    // A soft round glow: full colour in the middle, fading smoothly to nothing at `radius`.
    void Glow(const engine::Vector2& centre, float radius, const engine::Color& color);
    void Disc(const engine::Vector2& centre, float radius, const engine::Color& color);
    void Ring(const engine::Vector2& centre, float radius, float thickness, const engine::Color& color);
    // Corners of `radius` (half the height makes a pill).
    void RoundedRect(const engine::Rect& rect, float radius, const engine::Color& color);
    // Any simple outline, in either winding.
    void Polygon(std::span<const engine::Vector2> points, const engine::Color& color);
    // One line of text centred on `centre`, `pixelHeight` from the font's ascent to its
    // descent, in the content folder's DejaVu font (bold or regular). Nothing is drawn
    // when the font cannot be read.
    void Text(std::string_view text, float pixelHeight, const engine::Vector2& centre, const engine::Color& color,
              bool bold = true);

    std::shared_ptr<engine::Texture2D> Finish() const;

private:
    // Lays `color` over pixel (x, y) with `coverage` (0..1) of its alpha.
    void Blend(int x, int y, const engine::Color& color, float coverage);
    // Calls shade(point) -> coverage for every pixel of the box (clipped to the image).
    template <typename Shade>
    void Cover(float x0, float y0, float x1, float y1, const engine::Color& color, Shade shade);

    int width, height;
    std::vector<engine::Vector4> premultiplied;  // rgb × a, a
};

}  // namespace varno::techart
