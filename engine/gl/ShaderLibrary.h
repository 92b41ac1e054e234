#pragma once
// ShaderLibrary: the programs materials and blits draw with, by shader name.
//
// Materials: "Standard" (and any name nothing answers to) is the lit program; names that
// start with "Unlit", "Sprites" or "UI" draw unlit. Any other name is a program registered
// in code, or one built on first use from a source of that name (the asset store's Shader
// entries, see ShaderAssets.h): its own vertex stage or else the standard mesh stage.
//
// Blits: a material's shader registered as a blit shader, or built from a source with the
// full-screen vertex stage (GlShaderSources.h). A name with neither copies plainly, which is
// reported once.
//
// Sources that take the switches of ShaderFeatures.h are built once per combination drawn;
// a combination that does not build is reported once and draws with the full program.
//
// A source that does not build is reported once and its name drawn as if it had none. A
// source arriving later (loads finish on a later frame) serves names not built so far.
#include "engine/assets/AssetTypes.h"
#include "engine/gl/MaterialProgram.h"
#include "engine/gl/ShaderFeatures.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace varno::engine {
class Material;
}

namespace varno::engine::gl {

class ShaderLibrary {
public:
    // Needs a current context: builds the standard programs.
    ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    void AddSource(ShaderSource source);

    // Built now; throws std::runtime_error when the stages do not build.
    void RegisterShader(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    void RegisterBlitShader(const std::string& name, const std::string& fragmentSource);
    // Whether a material program of this name has been registered or built.
    bool HasShader(const std::string& name) const { return m_materials.contains(name); }

    // The program for what a draw needs; by default the full one.
    MaterialProgram& ForMaterial(const Material& material, ShaderFeatures features = {});
    // nullptr: the blit copies plainly.
    MaterialProgram* ForBlit(const Material& material);
    MaterialProgram& blitCopy() { return m_blitCopy; }

private:
    // One material shader's programs, the full one built first.
    struct Variants {
        std::string name, vertex, fragment;
        bool switched = false;
        std::array<std::optional<MaterialProgram>, ShaderFeatures::kCombinations> built;
        std::array<bool, ShaderFeatures::kCombinations> failed{};

        // Throws std::runtime_error when the full program does not build.
        Variants(std::string name, std::string vertex, std::string fragment);
        MaterialProgram& For(ShaderFeatures features);
        MaterialProgram& Full() { return *built[ShaderFeatures{}.Index()]; }
    };

    const ShaderSource* Source(const std::string& name) const;

    Variants m_lit;
    MaterialProgram m_unlit, m_blitCopy;
    std::unordered_map<std::string, ShaderSource> m_sources;
    std::unordered_map<std::string, Variants> m_materials;
    std::unordered_map<std::string, MaterialProgram> m_blits;
    std::unordered_set<std::string> m_missing, m_missingBlits;  // names with no usable source
};

}  // namespace varno::engine::gl
