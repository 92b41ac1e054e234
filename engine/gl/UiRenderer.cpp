/*
 * Turns a tree of UI objects into triangles and draws them with one shader program. Draw walks the
 * canvases with Visit, which carries the group alpha and the clip down the hierarchy and calls
 * AddImage and AddText; these build triangles in shared scratch buffers and hand them to Push,
 * which appends them to the frame's vertices and opens or extends a batch. Flush then uploads
 * everything once and draws the batches in that order. With depth testing off, the order of the
 * Push calls alone decides what covers what.
 */
#include "engine/gl/UiRenderer.h"

#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/TextLayout.h"
#include "engine/math/StableSort.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varno::engine::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Corner radius of plain images, in the canvas's reference units, and at most this share
// of the shorter side (thin bars become pills).
constexpr float kCornerRadius = 22.0f;
constexpr float kCornerShare = 0.5f;
// Buttons drawn as plain opaque shapes, at least this big on both sides in reference units,
// look raised: they cast a soft shadow this far below them, blurred over kShadowBlur, in a
// muted violet that sits well on the pastel palette. Other images draw exactly their colour
// over exactly their rectangle.
constexpr float kRaisedMinSide = 80.0f;
constexpr float kShadowOffset = 8.0f;
// The blur travels to the shader inside the vertex mode, added to kModeShadow, so after scaling it
// has to stay a non-negative pixel count.
constexpr float kShadowBlur = 18.0f;
const Color kShadowColor(0.28f, 0.22f, 0.38f, 0.28f);
// Light texts (white labels on pastel buttons, counters over the sky) get a faint shadow
// one or two pixels down, which keeps them readable on light backgrounds.
constexpr float kLightTextLuminance = 0.75f;
constexpr float kTextShadowOffset = 3.0f;
const Color kTextShadowColor(0.25f, 0.2f, 0.35f, 0.35f);
// Titles (coloured texts this big or bigger) are drawn as stickers with a white outline, so
// they stand out over whatever the level shows behind them.
constexpr int kTitleFontSize = 100;
// In reference units; AddText multiplies it by the canvas scale to get screen pixels.
constexpr float kTitleOutline = 6.0f;
const Color kTitleOutlineColor(1.0f, 1.0f, 1.0f, 0.95f);
// Vertex modes the UI fragment shader understands (see GlShaderSources.cpp).
constexpr float kModeImage = 0.0f;
constexpr float kModeText = 1.0f;
constexpr float kModeShadow = 2.0f;  // plus the blur in pixels

// The weights add up to 1, so white gives 1. Alpha plays no part, and a faded white label still
// counts as light.
float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Drops z and w, which suits the flat, affine matrices of the UI.
Vector2 Apply(const Matrix4& m, const Vector2& p) {
    Vector4 r = m * Vector4(p.x, p.y, 0.0f, 1.0f);
    return {r.x, r.y};
}

// Framebuffer pixels per local unit along the matrix's x axis.
float PixelsPerUnit(const Matrix4& m, const Vector2& toFramebuffer) {
    // The length of the x column leaves rotation out of the scale. Callers use the result for
    // heights too, so it counts on equal scaling along both axes.
    return glm::length(Vector2(m[0][0], m[0][1])) * toFramebuffer.x;
}

// The polygon, in unit coordinates of the rectangle, that a radial fill shows, written over
// `fan`.
void RadialFan(FillMethod method, int origin, bool clockwise, float amount, std::vector<Vector2>& fan) {
    // Angles are in degrees, counterclockwise from the positive x axis. The default centre serves
    // Radial360; the other methods move it to an edge or a corner of the unit square.
    Vector2 centre(0.5f);
    float start = 0.0f, span = 360.0f;
    if (method == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
        // Masking with 3 keeps an origin outside 0 to 3 within the table.
        start = kStart[origin & 3];
        span = 360.0f;
    } else if (method == FillMethod::Radial180) {
        static constexpr Vector2 kCentre[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = kCentre[origin & 3];
        start = kLow[origin & 3];
        span = 180.0f;
        // The tables hold the low end of the span, so a clockwise fill begins at the high end and
        // sweeps back. From the bottom edge that is 180 down to 0.
        if (clockwise) start += span;
    } else {
        static constexpr Vector2 kCentre[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = kCentre[origin & 3];
        start = kLow[origin & 3];
        span = 90.0f;
        if (clockwise) start += span;
    }
    // For Radial360 from the bottom, clockwise, at 0.25, start is -90 and sweep -90. The corner
    // (0, 0) at -135 lies between, so the polygon is (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5): the
    // lower left quarter.
    const float sweep = (clockwise ? -span : span) * amount;
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);

    // The start, the corners swept over (each at most once per turn), the end.
    std::array<float, 2 + 4 * 5> angles;
    // The array holds the start, the end and four corners at five turns each, which bounds count
    // at 22.
    std::size_t count = 0;
    angles[count++] = start;
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = corner - centre;
        // For quarter fills the centre is itself a corner and has no direction from there.
        if (glm::length(d) < 1e-5f) continue;
        float a = std::atan2(d.y, d.x) * 180.0f / kPi;
        // atan2 gives -180 to 180, while a sweep can reach down to -450 or up to 360, so the
        // corner is tried at neighbouring turns. The small margins keep a corner on the start or
        // the end from being added twice.
        for (int n = -2; n <= 2; ++n) {
            float b = a + 360.0f * static_cast<float>(n);
            if (b > lo + 1e-3f && b < hi - 1e-3f) angles[count++] = b;
        }
    }
    // Corners were found in corner order, but the fan needs them in sweep order. The start stays
    // in front, and the end is appended after sorting.
    std::sort(angles.begin() + 1, angles.begin() + static_cast<std::ptrdiff_t>(count),
              [&](float x, float y) { return clockwise ? x > y : x < y; });
    angles[count++] = start + sweep;

    fan.clear();
    fan.push_back(centre);
    for (std::size_t i = 0; i < count; ++i) {
        const float a = angles[i];
        Vector2 d(std::cos(a * kPi / 180.0f), std::sin(a * kPi / 180.0f));
        // Finds the distance along the ray to the nearest side of the unit square. Directions
        // almost parallel to a side skip it, which avoids dividing by nearly zero.
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        fan.push_back(centre + d * t);
    }
}

// Shrinks a to the overlap and tells whether any area is left. Rectangles that merely touch give
// false, and a then has zero width or height instead of a negative size.
bool Intersect(Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    a = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return x1 > x0 && y1 > y0;
}

}  // namespace

// Needs a current GL context, since the program, vertex array and buffer are created here.
UiRenderer::UiRenderer(GlTextures& textures, FontLibrary& fonts) : m_textures(textures), m_fonts(fonts) {
    m_program = std::make_unique<GlProgram>("UI", shaders::kUiVertex, shaders::kUiFragment);
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = sizeof(Vertex);
    // Offsets count floats and must follow the field order of Vertex: position, texture
    // coordinates, colour, offset from the centre, then half size, radius and mode together as one
    // vec4. The buffer has to be bound at this point because glVertexAttribPointer records it in
    // the vertex array.
    auto attribute = [&](GLuint slot, int size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
    };
    attribute(0, 2, 0);
    attribute(1, 2, 2);
    attribute(2, 4, 4);
    attribute(3, 2, 8);
    attribute(4, 4, 10);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

// Nested canvases that don't override sorting are left out, as Visit draws them as part of the
// canvas above them.
void UiRenderer::DrawOrder(std::span<Canvas* const> all, std::vector<Canvas*>& order) {
    order.clear();
    for (Canvas* c : all)
        if (c->isRootCanvas() || c->overrideSorting()) order.push_back(c);
    StableSortInPlace(order.begin(), order.end(),
                      [](Canvas* a, Canvas* b) { return a->effectiveSortingOrder() < b->effectiveSortingOrder(); });
}

std::vector<Canvas*> UiRenderer::DrawOrder(std::span<Canvas* const> all) {
    std::vector<Canvas*> order;
    DrawOrder(all, order);
    return order;
}

void UiRenderer::Draw(std::span<Canvas* const> canvases, const Vector2& screenSize, const Vector2& framebufferSize,
                      std::int64_t frame) {
    // At least one pixel per side, so the division below can't be by zero.
    m_screen = glm::max(screenSize, Vector2(1.0f));
    m_toFramebuffer = framebufferSize / m_screen;
    m_frame = frame;
    m_vertices.clear();
    m_batches.clear();
    for (Canvas* canvas : canvases) {
        RectTransform* root = canvas->rectTransform();
        // AddImage compares images with this rectangle to recognise those that cover the canvas;
        // without a RectTransform the whole screen stands in.
        m_canvasRect = root ? root->screenRect() : Rect(0, 0, m_screen.x, m_screen.y);
        m_canvasScale = canvas->scaleFactor();
        float alpha = CanvasGroup::EffectOn(canvas->gameObject()).alpha;
        if (alpha <= 0.0f) continue;
        // EffectOn covers the groups on the canvas object and above it, so the visit
        // skips them there.
        Visit(canvas->gameObject(), *canvas, alpha, Clip{}, true);
    }
    // One flush after the last canvas lets neighbouring canvases share a batch.
    Flush();
}

// Alpha and clip come in by value, so what a group or mask changes reaches this object and its
// children but not its siblings. The object's own components are added before its children, which
// puts the children on top.
void UiRenderer::Visit(GameObject& object, const Canvas& canvas, float alpha, Clip clip, bool isRoot) {
    if (!object.activeSelf()) return;
    if (!isRoot) {
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting())
            return;  // drawn in its own pass
        // An inherited alpha of 0.8 and a group of 0.5 give 0.4; a group that ignores its parents
        // restarts at 0.5.
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        }
        if (alpha <= 0.0f) return;
    }
    RectTransform* rt = RectTransform::Of(object);
    if (rt) {
        for (RectMask2D* mask : object.GetComponents<RectMask2D>()) {
            if (!mask->enabled()) continue;
            // Clips are kept in framebuffer pixels because glScissor works in them, while
            // screenRect is in screen pixels.
            Rect r = rt->screenRect();
            Rect fb(r.x * m_toFramebuffer.x, r.y * m_toFramebuffer.y, r.width * m_toFramebuffer.x,
                    r.height * m_toFramebuffer.y);
            if (clip.active) {
                // With no overlap left, neither this object nor its children can show, so the
                // whole branch is dropped.
                if (!Intersect(clip.rect, fb)) return;
            } else {
                clip = Clip{true, fb};
            }
        }
        // Components are added in their order on the object, so a later one is painted over an
        // earlier one. Objects without a RectTransform draw nothing themselves, but their children
        // are still visited.
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.GetComponentAt(i);
            if (auto* image = dynamic_cast<Image*>(&c); image && image->enabled()) AddImage(*image, *rt, alpha, clip);
            else if (auto* text = dynamic_cast<Text*>(&c); text && text->enabled()) AddText(*text, *rt, alpha, clip);
        }
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), canvas, alpha, clip, false);
}

void UiRenderer::AddImage(Image& image, RectTransform& rt, float alpha, const Clip& clip) {
    Color color = image.color();
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Rect r = rt.rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Matrix4 m = rt.LocalToScreenMatrix();
    const float ppu = PixelsPerUnit(m, m_toFramebuffer);

    GLuint texture = m_textures.white();
    bool plain = true;
    // An image with no sprite name, or with a name that wasn't found, counts as plain and gets the
    // shape treatment below.
    if (!image.sprite().empty()) {
        const GlImage& sprite = m_textures.Named(image.sprite());
        texture = sprite.texture;
        plain = !sprite.found;
        // Shrinks the rectangle around its centre to the sprite's proportions. A square sprite in
        // a 200 by 100 rectangle takes the first branch and ends up 100 by 100, with 50 free on
        // either side.
        if (sprite.found && image.preserveAspect() && sprite.height > 0) {
            float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
            Vector2 c = r.center();
            if (r.width / r.height > aspect)
                r = Rect(c.x - r.height * aspect * 0.5f, r.y, r.height * aspect, r.height);
            else
                r = Rect(r.x, c.y - r.width / aspect * 0.5f, r.width, r.width / aspect);
        }
    }

    // Plain shapes get rounded corners, unless they cover the whole canvas (a dim or a
    // background, whose corners would show at the screen's corners).
    float radiusPx = 0.0f;
    // The one pixel slack keeps rounding from giving a full-canvas image corners. At scale 1 a 200
    // by 40 bar gets min(22, 0.5 * 40) = 20, half its height, and so becomes a pill.
    if (plain) {
        Rect s = rt.screenRect();
        bool coversCanvas = s.width >= m_canvasRect.width - 1.0f && s.height >= m_canvasRect.height - 1.0f;
        if (!coversCanvas)
            radiusPx = std::min(kCornerRadius * m_canvasScale * m_toFramebuffer.x,
                                kCornerShare * std::min(r.width, r.height) * ppu);
    }

    std::vector<Vector2>& polygon = m_polygon;  // unit coordinates of the rectangle
    float amount = image.type() == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (amount <= 0.0f) return;

    const Vector2 centre = r.center();
    // Half size, radius and the per-vertex offsets are all in framebuffer pixels, so the shader
    // can compare them directly.
    const Vector2 half = Vector2(r.width, r.height) * 0.5f * ppu;
    const float minSidePx = kRaisedMinSide * m_canvasScale * m_toFramebuffer.x;
    // Partly filled images cast no shadow, as it would show the full shape. A positive radius also
    // rules out sprites and images that cover the canvas.
    if (plain && radiusPx > 0.0f && amount >= 1.0f && color.a >= 0.95f &&
        std::min(half.x, half.y) * 2.0f >= minSidePx && image.gameObject().GetComponent<Button>()) {
        // The shadow: the same rounded rectangle, lower and grown by its blur, faded out by
        // the shader over the blur distance.
        const float unitsPerPx = 1.0f / ppu;
        const float blurPx = kShadowBlur * m_canvasScale * m_toFramebuffer.x;
        const float grow = blurPx * unitsPerPx;
        const Vector2 drop(0.0f, -kShadowOffset * m_canvasScale * m_toFramebuffer.x * unitsPerPx);
        Color shade = kShadowColor;
        shade.a *= color.a;
        auto corner = [&](float ux, float uy) {
            // The quad grows by the blur on all sides to make room for the fade. The drop is added
            // for the position but not for the offset, so the shape the shader sees moves down
            // with the quad.
            Vector2 local(r.x - grow + ux * (r.width + 2.0f * grow), r.y - grow + uy * (r.height + 2.0f * grow));
            Vector2 screen = Apply(m, local + drop);
            Vector2 offset = (local - centre) * ppu;
            return Vertex{screen.x, screen.y, 0.5f, 0.5f, shade.r, shade.g, shade.b, shade.a, offset.x, offset.y,
                          half.x, half.y, radiusPx, kModeShadow + blurPx};
        };
        const Vertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
        const Vertex quad[6] = {a, b, c, a, c, d};
        // Pushed ahead of the image's own triangles, so the image is painted over it.
        Push(texture, clip, quad);
    }

    if (image.type() == ImageType::Filled && amount < 1.0f) {
        if (image.fillMethod() == FillMethod::Horizontal) {
            // With origin 1 and amount 0.25, x0 is 0.75 and the right quarter shows. Texture
            // coordinates equal the unit coordinates, so a partial fill cuts the sprite off
            // instead of squeezing it.
            float x0 = image.fillOrigin() == 1 ? 1.0f - amount : 0.0f;
            polygon = {{x0, 0}, {x0 + amount, 0}, {x0 + amount, 1}, {x0, 1}};
        } else if (image.fillMethod() == FillMethod::Vertical) {
            float y0 = image.fillOrigin() == 1 ? 1.0f - amount : 0.0f;
            polygon = {{0, y0}, {1, y0}, {1, y0 + amount}, {0, y0 + amount}};
        } else {
            RadialFan(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), amount, polygon);
        }
    } else {
        polygon = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }

    auto vertex = [&](const Vector2& unit) {
        Vector2 local(r.x + unit.x * r.width, r.y + unit.y * r.height);
        Vector2 screen = Apply(m, local);
        Vector2 offset = (local - centre) * ppu;
        // The colour is asked for at each polygon corner, so the group alpha has to be applied
        // again; the color above serves the early exit and the shadow.
        Color c = image.VertexColor(unit);
        c.a *= alpha;
        return Vertex{screen.x, screen.y, unit.x, unit.y, c.r, c.g, c.b, c.a, offset.x, offset.y,
                      plain ? half.x : 0.0f, plain ? half.y : 0.0f, radiusPx, kModeImage};
    };
    std::vector<Vertex>& triangles = m_triangles;
    triangles.clear();
    // Splits the polygon into triangles around its first point. For radial fills that is the
    // centre, so the result holds even when the shape isn't convex. A rectangle gives two
    // triangles.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        triangles.push_back(vertex(polygon[0]));
        triangles.push_back(vertex(polygon[i]));
        triangles.push_back(vertex(polygon[i + 1]));
    }
    Push(texture, clip, triangles);
}

void UiRenderer::AddText(Text& text, RectTransform& rt, float alpha, const Clip& clip) {
    if (text.text().empty()) return;
    Color color = text.color();
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const Rect r = rt.rect();
    const Matrix4 m = rt.LocalToScreenMatrix();
    const float ppu = PixelsPerUnit(m, m_toFramebuffer);
    // The scale is a divisor below, so text squeezed to nothing has to leave here.
    if (ppu <= 0.0f) return;
    DecodeUtf8(text.text(), m_codepoints);
    const float widthPx = r.width * ppu, heightPx = r.height * ppu;

    TextLines& lines = m_lines;
    // Atlases have whole pixel sizes, so ratio carries the remainder: size 30 at 1.25 pixels per
    // unit is 37.5, rounded to 38, and an atlas of 38 gives about 0.987. Layout runs in atlas
    // pixels, hence the box is divided by ratio.
    auto layoutAt = [&](int fontSize, FontAtlas*& atlas, float& ratio) {
        float exact = static_cast<float>(fontSize) * ppu;
        atlas = m_fonts.Get(text.font(), text.fontStyle(), std::max(1, static_cast<int>(std::lround(exact))), m_frame);
        if (!atlas) return;
        ratio = exact / static_cast<float>(atlas->pixelSize());
        LayoutText(m_codepoints, *atlas, widthPx / ratio, heightPx / ratio, text.alignment(), lines);
    };
    FontAtlas* atlas = nullptr;
    float ratio = 1.0f;
    layoutAt(text.fontSize(), atlas, ratio);
    // Steps down one size at a time and stops at the first layout that fits with half a pixel of
    // slack. Size 90 goes no lower than 30, and if even that is too big its layout is used as it
    // is. Atlas, ratio and lines belong to the same attempt.
    if (text.bestFit()) {
        const int smallest = std::max(1, text.fontSize() / 3);
        for (int size = text.fontSize() - 1;
             size >= smallest && atlas && (lines.height * ratio > heightPx + 0.5f || lines.width * ratio > widthPx + 0.5f);
             --size)
            layoutAt(size, atlas, ratio);
    }
    if (!atlas) return;

    // A text gets the shadow or the outline, not both. The title test uses the size set on the
    // text, not the one best fit arrived at.
    const bool shadowed = Luminance(color) >= kLightTextLuminance;
    const bool title = !shadowed && text.fontSize() >= kTitleFontSize;
    std::vector<Vertex>& triangles = m_triangles;
    triangles.clear();
    // Appends one tinted copy of the whole text. The shift is added after the matrix, so it is in
    // screen pixels and doesn't turn with the text.
    auto glyphs = [&](const Color& tint, const Vector2& shift) {
        auto vertex = [&](float px, float py, float u, float v) {
            Vector2 local(r.x + px * ratio / ppu, r.y + py * ratio / ppu);
            Vector2 screen = Apply(m, local) + shift;
            return Vertex{screen.x, screen.y, u, v, tint.r, tint.g, tint.b, tint.a, 0, 0, 0, 0, 0, kModeText};
        };
        for (const PlacedGlyph& g : lines.glyphs) {
            const GlyphQuad& q = atlas->Glyph(g.codepoint);
            if (!q.visible) continue;
            Vertex a = vertex(g.x + q.x0, g.y + q.y0, q.u0, q.v0);
            Vertex b = vertex(g.x + q.x1, g.y + q.y0, q.u1, q.v0);
            Vertex c = vertex(g.x + q.x1, g.y + q.y1, q.u1, q.v1);
            Vertex d = vertex(g.x + q.x0, g.y + q.y1, q.u0, q.v1);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    };
    if (title) {
        const float width = kTitleOutline * m_canvasScale;
        Color outline = kTitleOutlineColor;
        outline.a *= color.a;
        // Eight copies, 45 degrees apart on a circle of the outline's width, together form the
        // border; i = 2 shifts straight up.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.0f;
            glyphs(outline, Vector2(std::cos(a), std::sin(a)) * width);
        }
    } else if (shadowed) {
        Color shade = kTextShadowColor;
        shade.a *= color.a;
        // Down and a little right, scaled with the text so small labels get a small one.
        const float step = std::max(1.0f, kTextShadowOffset * m_canvasScale *
                                              std::min(1.0f, static_cast<float>(text.fontSize()) / 60.0f));
        // At canvas scale 1, size 30 gives a step of 3 * 0.5 = 1.5 and a shift of (0.75, -1.5).
        // Negative y is down, as y points up.
        glyphs(shade, Vector2(step * 0.5f, -step));
    }
    // The text itself comes last, over its outline or shadow. All copies use one atlas texture and
    // go out in a single Push.
    glyphs(color, Vector2(0.0f));
    Push(atlas->texture(), clip, triangles);
}

void UiRenderer::Push(GLuint texture, const Clip& clip, std::span<const Vertex> triangles) {
    if (triangles.empty()) return;
    int box[4] = {0, 0, 0, 0};
    if (clip.active) {
        // Rounds outwards so that partly covered pixels stay visible: 10.3 to 50.2 becomes a left
        // edge of 10 and a width of 51 - 10 = 41.
        box[0] = static_cast<int>(std::floor(clip.rect.x));
        box[1] = static_cast<int>(std::floor(clip.rect.y));
        box[2] = static_cast<int>(std::ceil(clip.rect.xMax())) - box[0];
        box[3] = static_cast<int>(std::ceil(clip.rect.yMax())) - box[1];
    }
    // Compares with the last batch alone. Joining an earlier one would save a draw call but paint
    // these triangles below what was pushed in between.
    bool same = !m_batches.empty() && m_batches.back().texture == texture && m_batches.back().clipped == clip.active &&
                std::equal(box, box + 4, m_batches.back().clip);
    if (!same) {
        Batch b;
        b.texture = texture;
        b.first = m_vertices.size();
        b.clipped = clip.active;
        std::copy(box, box + 4, b.clip);
        m_batches.push_back(b);
    }
    m_vertices.insert(m_vertices.end(), triangles.begin(), triangles.end());
    m_batches.back().count += triangles.size();
}

void UiRenderer::Flush() {
    // Stored before the early return, so a frame without UI reports zero batches.
    m_lastBatches = static_cast<int>(m_batches.size());
    if (m_vertices.empty()) return;
    // Overlap is settled by drawing order, so depth plays no part, and with culling off mirrored
    // objects still show. These settings and the blending stay in force after the call.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up in the framebuffer: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program->Use();
    m_program->Set("u_screenSize", m_screen);
    m_program->Set("u_texture", 0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : m_batches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GlTextures::Bind(0, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    // A scissor left on would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Clearing keeps the capacity, so the next frame can refill the vectors without allocating.
    m_vertices.clear();
    m_batches.clear();
}

}  // namespace varno::engine::gl
