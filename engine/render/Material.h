#pragma once
// Material: how a surface looks - which shader draws it, its base colour and main texture,
// and the named values that shader reads (floats, colours, vectors, textures).
//
// Materials are shared: renderers point at one material and a change shows on all of them
// (Renderer::material() makes a renderer its own copy). A texture value is either a
// texture name that a backend resolves (content files name textures this way) or a live
// texture object such as a render texture.
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace varno::engine {

struct MaterialTexture {
    std::string name;                  // a texture by name, or empty
    std::shared_ptr<Texture> texture;  // a live texture, or none; wins over the name

    bool empty() const { return name.empty() && !texture; }
    friend bool operator==(const MaterialTexture&, const MaterialTexture&) = default;
};

class Material {
public:
    static constexpr std::string_view kDefaultShader = "Standard";

    explicit Material(std::string name = "New Material", Color color = {});
    // A copy takes every setting (a renderer's own instance starts as such a copy).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // The white material of renderers that were given none.
    static std::shared_ptr<Material> Default();

    const std::string& name() const { return m_name; }
    void SetName(std::string name);
    const std::string& shader() const { return m_shader; }
    void SetShader(std::string shader);

    // --- base colour and main texture ---
    const Color& color() const { return m_color; }
    void SetColor(const Color& color);
    const MaterialTexture& mainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::string textureName);
    void SetMainTexture(std::shared_ptr<Texture> texture);

    // --- named values; a getter answers zero (none for textures) for a name never set ---
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return m_floats.contains(name); }
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const { return m_colors.contains(name); }
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    bool HasVector(std::string_view name) const { return m_vectors.contains(name); }
    void SetTexture(std::string_view name, std::string textureName);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // The live texture, or none (also for a texture given by name only).
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // The texture name, or "".
    std::string GetTextureName(std::string_view name) const;
    bool HasTexture(std::string_view name) const { return m_textures.contains(name); }
    // A value of any kind under this name.
    bool HasProperty(std::string_view name) const;

    // Every value, by name in name order (backends, tools).
    template <typename T>
    using Values = std::map<std::string, T, std::less<>>;
    const Values<float>& floats() const { return m_floats; }
    const Values<Color>& colors() const { return m_colors; }
    const Values<Vector4>& vectors() const { return m_vectors; }
    const Values<MaterialTexture>& textures() const { return m_textures; }

    // Changes with every setting, so a backend knows when to upload again.
    std::uint64_t version() const { return m_version; }

private:
    std::string m_name;
    std::string m_shader{kDefaultShader};
    Color m_color;
    MaterialTexture m_mainTexture;
    Values<float> m_floats;
    Values<Color> m_colors;
    Values<Vector4> m_vectors;
    Values<MaterialTexture> m_textures;
    std::uint64_t m_version = 0;
};

}  // namespace varno::engine
