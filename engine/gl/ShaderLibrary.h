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
// A source that does not build is reported once and its name drawn as if it had none. A
// source arriving later (loads finish on a later frame) serves names not built so far.
#include "engine/assets/AssetTypes.h"
#include "engine/gl/MaterialProgram.h"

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

    MaterialProgram& ForMaterial(const Material& material);
    // nullptr: the blit copies plainly.
    MaterialProgram* ForBlit(const Material& material);
    MaterialProgram& blitCopy() { return m_blitCopy; }

private:
    const ShaderSource* Source(const std::string& name) const;

    MaterialProgram m_lit, m_unlit, m_blitCopy;
    std::unordered_map<std::string, ShaderSource> m_sources;
    std::unordered_map<std::string, MaterialProgram> m_materials, m_blits;
    std::unordered_set<std::string> m_missing, m_missingBlits;  // names with no usable source
};

}  // namespace varno::engine::gl
