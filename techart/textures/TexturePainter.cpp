/*
 * Keeps the picture as premultiplied float pixels, row by row from the bottom, and lays each
 * drawing call over what earlier calls left, so call order is paint order. The round, rectangular
 * and polygonal shapes go through Cover, which asks a small function for the coverage at each
 * pixel centre, mostly worked out from a signed distance to the outline. Fills, gradients and text
 * hand their pixels straight to Blend, where all the compositing happens. Finish turns the result
 * back into straight alpha in a new texture.
 */
#include "techart/textures/TexturePainter.h"

#include "engine/assets/ContentPaths.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace varno::techart {
namespace {

// Coverage of a signed distance (negative inside) over one pixel.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Distance from p to the nearest point of the segment, not of the endless line: t is clamped, so
// past an end the end point counts. With a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3,
// clamped to 1, and the distance is 5. Two equal points give t = 0 instead of 0 / 0.
float SegmentDistance(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b) {
    const engine::Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Reads the whole file again on each call. An empty result stands for a font that could not be
// opened, which Text takes as nothing to draw.
std::vector<unsigned char> ReadFont(bool bold) {
    std::ifstream in(engine::ContentPath(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"), std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TexturePainter::TexturePainter(int width, int height) : width(width), height(height) {
    if (width < 1 || height < 1) throw std::invalid_argument("A painting needs at least one pixel");
    // Widened before multiplying, so a large width times height does not overflow int. All zeros
    // is transparent, the ground the first Blend works on.
    premultiplied.assign(static_cast<std::size_t>(width) * height, engine::Vector4(0.0f));
}

// Source-over on premultiplied colour. White at half alpha over opaque black gives (0.5, 0.5, 0.5,
// 0.5) + (0, 0, 0, 1) * 0.5 = (0.5, 0.5, 0.5, 1). There is no bounds check here, so callers must
// pass a pixel inside the image.
void TexturePainter::Blend(int x, int y, const engine::Color& color, float coverage) {
    const float a = engine::Clamp01(color.a * coverage);
    if (a <= 0.0f) return;
    engine::Vector4& d = premultiplied[static_cast<std::size_t>(y) * width + x];
    d = engine::Vector4(color.r * a, color.g * a, color.b * a, a) + d * (1.0f - a);
}

// Both ends of the box are included after rounding outwards: x from -3.2 to 4.1 in an image 10
// wide visits columns 0 to 5. A box wholly outside the image leaves an empty loop.
template <typename Shade>
void TexturePainter::Cover(float x0, float y0, float x1, float y1, const engine::Color& color, Shade shade) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(width - 1, static_cast<int>(std::ceil(x1))), iy1 = std::min(height - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) Blend(x, y, color, shade(engine::Vector2(x + 0.5f, y + 0.5f)));
}

// Blends rather than overwrites, so a translucent colour tints what is already there.
void TexturePainter::Fill(const engine::Color& color) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Blend(x, y, color, 1.0f);
}

void TexturePainter::VerticalGradient(const Gradient& gradient) {
    for (int y = 0; y < height; ++y) {
        // Sampled at the middle of the row: an image 4 high reads 0.125, 0.375, 0.625 and 0.875,
        // never exactly 0 or 1.
        const engine::Color c = gradient.Evaluate((static_cast<float>(y) + 0.5f) / static_cast<float>(height));
        for (int x = 0; x < width; ++x) Blend(x, y, c, 1.0f);
    }
}

void TexturePainter::Glow(const engine::Vector2& centre, float radius, const engine::Color& color) {
    // Written as a negation so that NaN is turned away along with zero and negative radii, before
    // the division below.
    if (!(radius > 0.0f)) return;
    Cover(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color, [&](engine::Vector2 p) {
        // t falls from 1 at the centre to 0 at the radius, and the smoothstep curve flattens both
        // ends so no rim shows. A quarter of the way out, t = 0.75 gives about 0.84.
        const float t = 1.0f - engine::Clamp01(glm::length(p - centre) / radius);
        return t * t * (3.0f - 2.0f * t);
    });
}

void TexturePainter::Disc(const engine::Vector2& centre, float radius, const engine::Color& color) {
    // The box is a pixel wider on each side to hold the outer half of the soft edge. A pixel
    // centre exactly on the radius gets half coverage; half a pixel further in it is full, half a
    // pixel further out it is none.
    Cover(centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1, color,
          [&](engine::Vector2 p) { return Coverage(glm::length(p - centre) - radius); });
}

void TexturePainter::Ring(const engine::Vector2& centre, float radius, float thickness, const engine::Color& color) {
    const float outer = radius + thickness * 0.5f + 1.0f;
    Cover(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, color, [&](engine::Vector2 p) {
        // The distance to the middle line of the band, less half its thickness. Radius 10 and
        // thickness 4 cover 8 to 12, with half coverage exactly at those two distances.
        return Coverage(std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f);
    });
}

void TexturePainter::RoundedRect(const engine::Rect& rect, float radius, const engine::Color& color) {
    const engine::Vector2 centre = rect.center();
    const engine::Vector2 half = rect.size() * 0.5f;
    // Limited to half the shorter side: a radius of 50 on a 100 by 40 rectangle becomes 20, which
    // gives a pill.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Cover(rect.xMin() - 1, rect.yMin() - 1, rect.xMax() + 1, rect.yMax() + 1, color, [&](engine::Vector2 p) {
        // Folds the rectangle into one quarter and measures from the centre of that corner's
        // circle. Positive parts of q give the distance outside the inner box; when both are
        // negative, the larger one gives the depth inside. For half = (50, 20), r = 10 and a point
        // 50 to the right of the centre, q = (10, -10), so the distance is 10 + 0 - 10 = 0, on the
        // edge.
        const engine::Vector2 q = glm::abs(p - centre) - half + engine::Vector2(r);
        const float outside = glm::length(glm::max(q, engine::Vector2(0.0f)));
        return Coverage(outside + std::min(std::max(q.x, q.y), 0.0f) - r);
    });
}

void TexturePainter::Polygon(std::span<const engine::Vector2> points, const engine::Color& color) {
    if (points.size() < 3) return;
    engine::Vector2 lo = points[0], hi = points[0];
    for (const engine::Vector2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Cover(lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1, color, [&](engine::Vector2 p) {
        float distance = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself and the caller
        // need not repeat the first point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const engine::Vector2 &a = points[i], &b = points[j];
            distance = std::min(distance, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray to the right; an odd count is inside, whichever
            // way the points wind. The first test also skips horizontal edges, so the division by
            // b.y - a.y never meets zero, and a vertex level with p is not counted twice.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return Coverage(inside ? -distance : distance);
    });
}

// Makes two passes over the text, one to measure and one to draw. Both must add the same advances
// and kerning, or the line would drift off centre. Each byte is taken as one code point.
void TexturePainter::Text(std::string_view text, float pixelHeight, const engine::Vector2& centre,
                          const engine::Color& color, bool bold) {
    const std::vector<unsigned char> font = ReadFont(bold);
    stbtt_fontinfo info{};
    // The font info points into `font` instead of copying it, so the buffer has to outlive every
    // stbtt call below.
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) return;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The line's width first, to centre it.
    float advance = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int step = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(text[i]), &step, &bearing);
        advance += static_cast<float>(step) * scale;
        if (i + 1 < text.size())
            advance += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<unsigned char>(text[i]),
                                                                        static_cast<unsigned char>(text[i + 1]))) * scale;
    }
    float penX = centre.x - advance * 0.5f;
    // The baseline, so that ascent to descent is centred on the point (image y grows upwards).
    const float baseline = centre.y - (static_cast<float>(ascent + descent) * scale) * 0.5f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The fraction of the pen position goes into the rasteriser and only the whole part into
        // gx, so letter spacing is not rounded to full pixels. A glyph with no outline, such as a
        // space, has no rows to draw but still advances the pen.
        unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&info, scale, scale, penX - std::floor(penX), 0.0f,
                                                               codepoint, &w, &h, &xoff, &yoff);
        const int gx = static_cast<int>(std::floor(penX)) + xoff;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // With yoff = -10, row 0 lands 9 pixels above the baseline's row and row 9 on it;
                // the final -1 puts that last row just above the baseline.
                const int x = gx + col;
                // Glyph rows run downwards from the top; yoff is measured down from the baseline.
                const int y = static_cast<int>(std::round(baseline)) - (yoff + row) - 1;
                // Text does not pass through Cover, so it has to clip here before Blend indexes
                // the pixels.
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                Blend(x, y, color, glyph[row * w + col] / 255.0f);
            }
        stbtt_FreeBitmap(glyph, nullptr);
        int step = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codepoint, &step, &bearing);
        penX += static_cast<float>(step) * scale;
        if (i + 1 < text.size())
            penX += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, codepoint, static_cast<unsigned char>(text[i + 1]))) *
                    scale;
    }
}

// Leaves the painting untouched, so more can be drawn afterwards and another texture made from it.
std::shared_ptr<engine::Texture2D> TexturePainter::Finish() const {
    auto texture = engine::Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Vector4& p = premultiplied[static_cast<std::size_t>(y) * width + x];
            const float a = p.w;
            // Undoes the premultiplication: (0.5, 0.5, 0.5, 0.5) becomes white at half alpha. At
            // zero alpha there is no colour to recover, and dividing would give NaN.
            const engine::Color straight = a > 0.0f ? engine::Color{p.x / a, p.y / a, p.z / a, a} : engine::Color{0, 0, 0, 0};
            texture->SetPixel(x, y, straight);
        }
    texture->Apply();
    return texture;
}

}  // namespace varno::techart
