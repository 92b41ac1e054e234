/*
 * Gives shader property names process-wide integer identifiers and keeps global values in a store
 * keyed by them. The static operations that take a name first turn it into an identifier, then go
 * through the current engine's ShaderGlobals, so a getter given a new name also enters that name
 * in the table. The identifier table is locked; the value stores are not. Each change to a store
 * raises its version, which is how a reader notices it.
 */
#include "engine/render/Shader.h"

#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace varno::engine {
namespace {

// Identifiers may be made from static initialisers of any thread, so the table is locked.
struct PropertyTable {
    // Guards both containers below, which have to grow together: ids gives the number for a name,
    // names the way back.
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;  // names[id - 1]
};

// A function-local static is built on the first call, so a static initialiser in another source
// file can ask for an identifier before this file's own statics would have been set up.
PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

}  // namespace

// A null texture erases the entry, so the map never holds a null pointer. The version rises even
// when there was nothing to erase.
void ShaderGlobals::SetTexture(int id, std::shared_ptr<Texture> texture) {
    if (texture)
        m_textures[id] = std::move(texture);
    else
        m_textures.erase(id);
    ++m_version;
}

std::shared_ptr<Texture> ShaderGlobals::GetTexture(int id) const {
    auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : it->second;
}

void ShaderGlobals::SetVector(int id, const Vector4& value) {
    m_vectors[id] = value;
    ++m_version;
}

// A stored zero vector and a missing one read the same here; HasVector tells them apart.
Vector4 ShaderGlobals::GetVector(int id) const {
    auto it = m_vectors.find(id);
    return it == m_vectors.end() ? Vector4(0.0f) : it->second;
}

// Each value type has its own map, so one identifier can hold a float and an int at once, and
// setting one leaves the other as it was.
void ShaderGlobals::SetFloat(int id, float value) {
    m_floats[id] = value;
    ++m_version;
}

float ShaderGlobals::GetFloat(int id) const {
    auto it = m_floats.find(id);
    return it == m_floats.end() ? 0.0f : it->second;
}

void ShaderGlobals::SetInt(int id, int value) {
    m_ints[id] = value;
    ++m_version;
}

int ShaderGlobals::GetInt(int id) const {
    auto it = m_ints.find(id);
    return it == m_ints.end() ? 0 : it->second;
}

// The version goes up rather than back to 0, so a reader that remembers an earlier number still
// sees that the values changed.
void ShaderGlobals::Clear() {
    m_textures.clear();
    m_vectors.clear();
    m_floats.clear();
    m_ints.clear();
    ++m_version;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Properties();
    std::lock_guard lock(table.mutex);
    std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    table.names.push_back(key);
    // The size is taken after the push, so the first name gets 1 and sits at names[0]; 0 is never
    // an identifier.
    int id = static_cast<int>(table.names.size());
    table.ids.emplace(std::move(key), id);
    return id;
}

// Returns a copy, because a later PropertyToID may reallocate the vector once the lock is
// released.
std::string Shader::PropertyName(int id) {
    PropertyTable& table = Properties();
    std::lock_guard lock(table.mutex);
    if (id < 1 || id > static_cast<int>(table.names.size()))
        throw std::out_of_range(fmt::format("No shader property has the identifier {}", id));
    return table.names[static_cast<std::size_t>(id - 1)];
}

ShaderGlobals& Shader::Globals() { return Engine::Current().Get<ShaderGlobals>(); }

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetGlobalTexture(PropertyToID(name), std::move(texture));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) { Globals().SetTexture(id, std::move(texture)); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) { return Globals().GetTexture(id); }

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Globals().SetVector(id, value); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(int id) { return Globals().GetVector(id); }

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int id) { return Globals().GetFloat(id); }

void Shader::SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
void Shader::SetGlobalInt(int id, int value) { Globals().SetInt(id, value); }
int Shader::GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
int Shader::GetGlobalInt(int id) { return Globals().GetInt(id); }

void Shader::SetGlobalColor(std::string_view name, const Color& color) {
    SetGlobalVector(name, Vector4(color.r, color.g, color.b, color.a));
}

// A colour shares the vector store, so a colour never set reads as (0, 0, 0, 0), which is
// transparent black.
Color Shader::GetGlobalColor(std::string_view name) {
    Vector4 v = GetGlobalVector(name);
    return {v.x, v.y, v.z, v.w};
}

}  // namespace varno::engine
