/*
 * Stores a material's settings and counts changes to them. Each setter raises m_version, even when
 * the new value equals the old one, so a reader compares versions instead of values. Named values
 * live in one map per kind, written through Put and read without inserting.
 */
#include "engine/render/Material.h"

namespace varno::engine {
namespace {

// Overwrites or inserts. The lookup works on the string_view directly, so a std::string key is
// built only the first time a name is set.
template <typename Map, typename T>
void Put(Map& map, std::string_view name, T value) {
    if (auto it = map.find(name); it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

}  // namespace

Material::Material(std::string name, Color color) : m_name(std::move(name)), m_color(color) {}

// m_version is not copied and starts at 0 again, so versions can be compared only for one and the
// same material.
Material::Material(const Material& other)
    : m_name(other.m_name),
      m_shader(other.m_shader),
      m_color(other.m_color),
      m_mainTexture(other.m_mainTexture),
      m_floats(other.m_floats),
      m_colors(other.m_colors),
      m_vectors(other.m_vectors),
      m_textures(other.m_textures) {}

std::shared_ptr<Material> Material::Default() {
    // Shared by all renderers that were given nothing; callers who want to change the look
    // of one renderer take its own instance.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default-Material");
    return material;
}

void Material::SetName(std::string name) {
    m_name = std::move(name);
    ++m_version;
}

void Material::SetShader(std::string shader) {
    m_shader = std::move(shader);
    ++m_version;
}

void Material::SetColor(const Color& color) {
    m_color = color;
    ++m_version;
}

void Material::SetMainTexture(std::string textureName) {
    // Replacing both halves drops an earlier live texture, which would otherwise win over the new
    // name.
    m_mainTexture = {std::move(textureName), nullptr};
    ++m_version;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    m_mainTexture = {"", std::move(texture)};
    ++m_version;
}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_floats, name, value);
    ++m_version;
}

float Material::GetFloat(std::string_view name) const {
    // find leaves the map alone, so asking for an unknown name does not make HasFloat true
    // afterwards.
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, const Color& color) {
    Put(m_colors, name, color);
    ++m_version;
}

Color Material::GetColor(std::string_view name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    Put(m_vectors, name, value);
    ++m_version;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vector4(0.0f) : it->second;
}

void Material::SetTexture(std::string_view name, std::string textureName) {
    Put(m_textures, name, MaterialTexture{std::move(textureName), nullptr});
    ++m_version;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(m_textures, name, MaterialTexture{"", std::move(texture)});
    ++m_version;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.texture;
}

std::string Material::GetTextureName(std::string_view name) const {
    auto it = m_textures.find(name);
    // Also empty for a live texture, whose entry is stored with no name; HasTexture tells that
    // from a name never set.
    return it == m_textures.end() ? std::string() : it->second.name;
}

bool Material::HasProperty(std::string_view name) const {
    // The maps are independent, so one name may hold a float and a colour at once.
    return HasFloat(name) || HasColor(name) || HasVector(name) || HasTexture(name);
}

}  // namespace varno::engine
