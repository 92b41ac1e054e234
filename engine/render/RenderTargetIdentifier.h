#pragma once
// RenderTargetIdentifier: what a render command reads from or draws into - a render
// texture, a temporary render texture by its property identifier (see
// CommandBuffer::GetTemporaryRT), or the target of the camera being drawn (its render
// texture, or the screen).
#include "engine/render/RenderTexture.h"

#include <memory>

namespace varno::engine {

enum class BuiltinRenderTextureType { CameraTarget };

class RenderTargetIdentifier {
public:
    enum class Kind { None, CameraTarget, Texture, Temporary };

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType) : m_kind(Kind::CameraTarget) {}
    // A null texture makes an identifier of nothing.
    RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
        : m_kind(texture ? Kind::Texture : Kind::None), m_texture(std::move(texture)) {}
    // A temporary, by the property identifier it was asked for with.
    explicit RenderTargetIdentifier(int nameId) : m_kind(Kind::Temporary), m_nameId(nameId) {}

    Kind kind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::None; }
    const std::shared_ptr<RenderTexture>& texture() const { return m_texture; }
    int nameId() const { return m_nameId; }

    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;

private:
    Kind m_kind = Kind::None;
    std::shared_ptr<RenderTexture> m_texture;
    int m_nameId = 0;
};

}  // namespace varno::engine
