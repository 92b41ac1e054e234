#pragma once
// UiRenderer: draws canvases over the frame - each root canvas (and each nested canvas
// that overrides sorting) in ascending sorting order, its objects in hierarchy order so
// later siblings and children cover earlier ones, as hit testing assumes.
//
// Images draw their sprite (or a plain shape) tinted by their colour, with fill amounts
// (horizontal, vertical and radial) and preserved aspect; plain images get softly rounded,
// anti-aliased corners unless they cover their whole canvas, and plain opaque buttons a
// soft shadow below them. Light texts get a faint drop shadow for contrast and big
// coloured titles a white outline. Texts draw through the font
// atlases, wrapped and aligned inside their rectangle. CanvasGroup alphas multiply down the
// tree, and RectMask2D clips what is below it. Geometry is gathered into one buffer and
// drawn in as few batches as the textures allow.
#include "engine/gl/TextLayout.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varno::engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace varno::engine

namespace varno::engine::gl {

class FontLibrary;
class GlProgram;
class GlTextures;

class UiRenderer {
public:
    UiRenderer(GlTextures& textures, FontLibrary& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer's viewport of `framebufferSize` pixels, which shows
    // the screen (`screenSize`, the UI's pixel space). `canvases` in drawing order.
    void Draw(std::span<Canvas* const> canvases, const Vector2& screenSize, const Vector2& framebufferSize,
              std::int64_t frame);

    // The canvases of `all` that start a drawing pass, in drawing order: root canvases and
    // nested ones that override sorting, by sorting order, ties in the given order. Written
    // over `order`, which a caller keeps from frame to frame.
    static void DrawOrder(std::span<Canvas* const> all, std::vector<Canvas*>& order);
    static std::vector<Canvas*> DrawOrder(std::span<Canvas* const> all);

    int lastBatchCount() const { return m_lastBatches; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, mode;
    };
    struct Batch {
        GLuint texture = 0;
        std::size_t first = 0, count = 0;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
    };
    struct Clip {
        bool active = false;
        Rect rect;  // framebuffer pixels
    };

    void Visit(GameObject& object, const Canvas& canvas, float alpha, Clip clip, bool isRoot);
    void AddImage(Image& image, RectTransform& rt, float alpha, const Clip& clip);
    void AddText(Text& text, RectTransform& rt, float alpha, const Clip& clip);
    void Push(GLuint texture, const Clip& clip, std::span<const Vertex> triangles);
    void Flush();

    GlTextures& m_textures;
    FontLibrary& m_fonts;
    std::unique_ptr<GlProgram> m_program;
    GLuint m_vao = 0, m_vbo = 0;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    // One image's or text's pieces, kept so that drawing allocates nothing once warm.
    std::vector<Vector2> m_polygon;
    std::vector<Vertex> m_triangles;
    std::u32string m_codepoints;
    TextLines m_lines;
    Vector2 m_screen{1.0f};
    Vector2 m_toFramebuffer{1.0f};  // framebuffer pixels per screen pixel
    Rect m_canvasRect;              // the canvas being drawn, screen pixels
    float m_canvasScale = 1.0f;     // its scaler's factor
    std::int64_t m_frame = 0;
    int m_lastBatches = 0;
};

}  // namespace varno::engine::gl
