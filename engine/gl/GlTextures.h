#pragma once
// GlTextures: every texture the renderer samples or draws into.
//   - a white 1x1 texture for "no texture";
//   - textures and sprites by name, loaded once (SpriteImages.h) and kept for the life of
//     the renderer; a name that resolves to nothing is reported once and drawn white;
//   - render textures: a colour texture with a depth buffer and a framebuffer, kept in
//     the texture's backend slot and made again when its size or format changes; one
//     that has a CPU image when its GPU object is made starts from that image.
#include "engine/gl/GlContext.h"

#include <GL/glew.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace varno::engine {
class RenderTexture;
class Texture;
class Texture2D;
class TextureLibrary;
}  // namespace varno::engine

namespace varno::engine::gl {

struct GlRenderTarget final : GlObject {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;  // a camera drew into it since it was made
};

struct GlImage {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    bool found = false;
};

class GlTextures {
public:
    // `library` (may be null) outlives this.
    explicit GlTextures(const TextureLibrary* library = nullptr);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    GLuint white() const { return m_white; }
    // A texture or sprite by name (see above); its GL texture is white when not found.
    const GlImage& Named(std::string_view name);
    // The framebuffer objects of a render texture, made or remade as needed.
    static GlRenderTarget& TargetOf(RenderTexture& texture);
    // What to sample for a live texture: a render texture's colour, a code-made texture's
    // upload, or white for kinds this backend does not know.
    GLuint Sampled(Texture& texture);

    // Binds a texture to a unit, with the texture's sampling applied.
    static void Bind(int unit, GLuint texture);
    void Bind(int unit, Texture& texture);

private:
    static GLuint Uploaded(Texture2D& texture);

    const TextureLibrary* m_library = nullptr;
    GLuint m_white = 0;
    std::unordered_map<std::string, GlImage> m_named;
    GlImage m_fromLibrary;  // the last library texture Named answered
};

}  // namespace varno::engine::gl
