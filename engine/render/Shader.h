#pragma once
// Shader property identifiers and the global shader values.
//
// Global values are read by every shader that declares them and set no material of their
// own: level code publishes, for example, a mask texture and the vector that maps world
// positions onto it. The store is a facility of each engine (ShaderGlobals), so every test
// engine starts clean; the static Shader operations reach the current engine's store.
//
// Property identifiers are process-wide: the same name gives the same number in every
// engine and every run of the process, so classes may keep them in static constants.
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varno::engine {

class Engine;

class ShaderGlobals {
public:
    ShaderGlobals() = default;
    explicit ShaderGlobals(Engine&) {}
    ShaderGlobals(const ShaderGlobals&) = delete;
    ShaderGlobals& operator=(const ShaderGlobals&) = delete;

    // nullptr clears the texture.
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    // nullptr when none is set.
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetVector(int id, const Vector4& value);
    // Zero when none is set.
    Vector4 GetVector(int id) const;
    bool HasVector(int id) const { return m_vectors.contains(id); }
    void SetFloat(int id, float value);
    // Zero when none is set.
    float GetFloat(int id) const;
    bool HasFloat(int id) const { return m_floats.contains(id); }
    void SetInt(int id, int value);
    // Zero when none is set.
    int GetInt(int id) const;
    bool HasInt(int id) const { return m_ints.contains(id); }

    // For backends uploading the values: every value by property identifier, and a number
    // that changes with every set or clear.
    const std::unordered_map<int, std::shared_ptr<Texture>>& Textures() const { return m_textures; }
    const std::unordered_map<int, Vector4>& Vectors() const { return m_vectors; }
    const std::unordered_map<int, float>& Floats() const { return m_floats; }
    const std::unordered_map<int, int>& Ints() const { return m_ints; }
    std::uint64_t version() const { return m_version; }

    void Clear();

private:
    std::unordered_map<int, std::shared_ptr<Texture>> m_textures;
    std::unordered_map<int, Vector4> m_vectors;
    std::unordered_map<int, float> m_floats;
    std::unordered_map<int, int> m_ints;
    std::uint64_t m_version = 0;
};

class Shader {
public:
    // The identifier of a property name (made on first use).
    static int PropertyToID(std::string_view name);
    // The name of an identifier made by PropertyToID; other numbers throw std::out_of_range.
    static std::string PropertyName(int id);

    // The current engine's global values (std::logic_error without an engine).
    static ShaderGlobals& Globals();

    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalVector(int id, const Vector4& value);
    static Vector4 GetGlobalVector(std::string_view name);
    static Vector4 GetGlobalVector(int id);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalInt(int id, int value);
    static int GetGlobalInt(std::string_view name);
    static int GetGlobalInt(int id);
    // Colours travel as vectors (r, g, b, a).
    static void SetGlobalColor(std::string_view name, const Color& color);
    static Color GetGlobalColor(std::string_view name);
};

}  // namespace varno::engine
