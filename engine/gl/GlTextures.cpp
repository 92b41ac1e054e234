/*
 * Turns engine textures and sprite names into OpenGL objects, made on first use. A texture keeps
 * its GL object in its own backend slot, and the object is remade when the texture's version moves
 * on; images loaded by name are cached here instead. Sampled picks the route for a texture and
 * Bind puts the result on a unit. Making an object in the middle of a frame must not disturb the
 * caller, so the bindings it touches are saved and put back.
 */
#include "engine/gl/GlTextures.h"

#include "engine/debug/Log.h"
#include "engine/gl/SpriteImages.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

#include <memory>

namespace varno::engine::gl {
namespace {

// Leaves the new texture bound on the active unit, so Uploaded, which can run while drawing, saves
// the binding around it. Mipmaps are generated after the upload because they are computed from
// level 0.
GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed; this also overrides whatever alignment other code left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

struct Format {
    GLint internal;
    GLenum format;
    GLenum type;
};

// TargetOf compares the internal format with GL_RGBA8 to decide whether CPU pixels may be
// uploaded, so a new format that falls through to the last return would take part in that.
Format FormatOf(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGBHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case RenderTextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat: break;
    }
    return GL_REPEAT;
}

}  // namespace

namespace {

// A code-made texture's GL texture, remade when the texture says its pixels changed.
struct GlUpload final : GlObject {
    GLuint texture = 0;
};

}  // namespace

// One white texel leaves a colour unchanged when multiplied with it, so it can stand in wherever
// no image is available.
GlTextures::GlTextures(const TextureLibrary* library) : m_library(library) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_white = MakeTexture(1, 1, white);
}

GlTextures::~GlTextures() {
    glDeleteTextures(1, &m_white);
    // Names that were not found share m_white, which is already deleted above. Library textures
    // are not in this map; their GL objects belong to the textures' own slots.
    for (auto& [name, image] : m_named)
        if (image.texture != m_white) glDeleteTextures(1, &image.texture);
}

// The library is asked first on each call, so a texture added there later takes precedence over an
// image cached under the same name.
const GlImage& GlTextures::Named(std::string_view name) {
    if (m_library)
        if (const auto texture = m_library->TryGet(name)) {
            // One slot is reused for library results, so the returned reference changes with the
            // next library hit. Copy the values if two are needed at once. References into m_named
            // stay put, even when the map grows.
            m_fromLibrary = {Sampled(*texture), texture->width(), texture->height(), true};
            return m_fromLibrary;
        }
    if (auto it = m_named.find(std::string(name)); it != m_named.end()) return it->second;
    GlImage image;
    SpriteImage pixels = LoadSpriteImage(name);
    // A miss is cached too, with `found` left false, so the file is not looked for again and the
    // warning appears once per name.
    if (pixels.empty()) {
        Log::Warning("Texture '{}' not found; drawn plain", name);
        image.texture = m_white;
        image.width = image.height = 1;
    } else {
        image.texture = MakeTexture(pixels.width, pixels.height, pixels.rgba.data());
        image.width = pixels.width;
        image.height = pixels.height;
        image.found = true;
    }
    return m_named.emplace(std::string(name), image).first->second;
}

// The reference belongs to the texture's slot and ends when that slot is refilled, for instance
// after a version change. Don't keep it across such a change.
GlRenderTarget& GlTextures::TargetOf(RenderTexture& texture) {
    if (auto* existing = SlotAs<GlRenderTarget>(texture.backendData()); existing && existing->IsCurrent(texture.version()))
        return *existing;
    // Making a target must not change where the caller is drawing, nor what the active
    // texture unit holds (it may be the shadow map).
    GLint bound = 0, boundTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    auto made = std::make_shared<GlRenderTarget>();
    made->context = LiveContext();
    made->version = texture.version();
    made->width = texture.width();
    made->height = texture.height();
    Format f = FormatOf(texture.format());
    glGenTextures(1, &made->color);
    glBindTexture(GL_TEXTURE_2D, made->color);
    // A texture that already has a CPU image (filled by game code, say cleared) starts
    // from it on the GPU too; otherwise the GPU image is undefined until drawn.
    const bool upload = texture.HasPixels() && f.internal == GL_RGBA8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, made->width, made->height, 0, f.format, f.type,
                 upload ? texture.pixels().data() : nullptr);
    // There are no mipmaps here, and GL's default minifying filter needs them: without this line
    // the texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Cameras drawing a 3D view into a texture need depth testing even when the texture
    // asked for no depth bits; the buffer is the renderer's, never sampled.
    glGenRenderbuffers(1, &made->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, made->width, made->height);
    glGenFramebuffers(1, &made->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->depth);
    // Only reported: the target is still stored below, so the error is not repeated until the
    // texture's version changes.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture '{}' ({}x{}) cannot be drawn into", texture.name(), made->width, made->height);
    // Captures the GL names by value, so the closure holds no pointer back to the object that owns
    // it.
    made->free = [fb = made->framebuffer, color = made->color, depth = made->depth] {
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    };
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    // Taken before the move, which empties `made`; the object itself lives on in the texture's
    // slot.
    GlRenderTarget& raw = *made;
    texture.SetBackendData(std::move(made));
    return raw;
}

// Works like TargetOf for code-made images, but only the texture binding needs saving since no
// framebuffer is touched.
GLuint GlTextures::Uploaded(Texture2D& texture) {
    if (auto* existing = SlotAs<GlUpload>(texture.backendData()); existing && existing->IsCurrent(texture.version()))
        return existing->texture;
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    auto made = std::make_shared<GlUpload>();
    made->context = LiveContext();
    made->version = texture.version();
    made->texture = MakeTexture(texture.width(), texture.height(), texture.pixels().data());
    made->free = [t = made->texture] { glDeleteTextures(1, &t); };
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    const GLuint name = made->texture;
    texture.SetBackendData(std::move(made));
    return name;
}

// Render textures give their colour attachment, made on the spot if need be. A texture of neither
// kind is drawn white.
GLuint GlTextures::Sampled(Texture& texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) return TargetOf(*rt).color;
    if (auto* image = dynamic_cast<Texture2D*>(&texture)) return Uploaded(*image);
    return m_white;
}

// The unit stays active afterwards, which the overload below relies on when it sets parameters.
void GlTextures::Bind(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlTextures::Bind(int unit, Texture& texture) {
    Bind(unit, Sampled(texture));
    GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Filter and wrap are stored in the GL texture, not the unit, so they are set at each bind to
    // follow changes on the engine side. This also replaces the mipmapped filter from MakeTexture,
    // so textures bound this way sample level 0 only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture.wrapMode()));
}

}  // namespace varno::engine::gl
