/*
 * Finds the program for a shader name by trying programs already built, then stored sources, which
 * are compiled on first use. Names that yield nothing go into a missing set, so a broken source is
 * not compiled and logged again on each draw; AddSource takes the name out and so allows another
 * try. Material programs come as Variants, whose full program exists from construction and stands
 * in for any combination that fails.
 */
#include "engine/gl/ShaderLibrary.h"

#include "engine/debug/Log.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/ShaderIncludes.h"
#include "engine/render/Material.h"

namespace varno::engine::gl {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The switch test reads the members, not the parameters, so it sees switches that came in with an
// included piece. This relies on vertex and fragment being declared before switched.
ShaderLibrary::Variants::Variants(std::string name_, std::string vertex_, std::string fragment_)
    : name(std::move(name_)), vertex(ResolveIncludes(vertex_)), fragment(ResolveIncludes(fragment_)),
      switched(ShaderFeatures::Switched(vertex) || ShaderFeatures::Switched(fragment)) {
    // Default features are all on, so the full program sits in slot 1 + 2 + 4 = 7. Full() reads
    // that slot unchecked, which is why a failed build must throw here and leave no object.
    const ShaderFeatures full;
    built[full.Index()] = switched ? MaterialProgram::Build(name, full.Apply(vertex), full.Apply(fragment))
                                   : MaterialProgram::Build(name, vertex, fragment);
}

MaterialProgram& ShaderLibrary::Variants::For(ShaderFeatures features) {
    const int i = features.Index();
    // An unswitched source has only slot 7 filled, so every request leads there. For a switched
    // one, a draw without shadows asks for slot 1 + 4 = 5, built the first time it is wanted.
    if (!switched || failed[i]) return Full();
    if (!built[i]) {
        try {
            built[i] = MaterialProgram::Build(name, features.Apply(vertex), features.Apply(fragment));
        } catch (const std::exception& e) {
            Log::Error("Shader '{}' without some of its parts does not build, drawn whole: {}", name, e.what());
            failed[i] = true;
            return Full();
        }
    }
    return *built[i];
}

ShaderLibrary::ShaderLibrary()
    : m_lit("Standard", shaders::kMeshVertex, shaders::kLitFragment),
      m_unlit(MaterialProgram::Build("Unlit", shaders::kMeshVertex, shaders::kUnlitFragment)),
      m_blitCopy(MaterialProgram::Build("BlitCopy", shaders::kBlitVertex, shaders::kBlitCopyFragment)) {}

// Affects only names not built yet: a program already in m_materials or m_blits is found first and
// stays in use.
void ShaderLibrary::AddSource(ShaderSource source) {
    m_missing.erase(source.name);
    m_missingBlits.erase(source.name);
    // The key is copied out first because the source itself is moved into the map in the same
    // call.
    std::string name = source.name;
    m_sources.insert_or_assign(std::move(name), std::move(source));
}

// The pointer stays good as the map grows, but a later AddSource of the same name overwrites what
// it points to.
const ShaderSource* ShaderLibrary::Source(const std::string& name) const {
    auto it = m_sources.find(name);
    return it == m_sources.end() ? nullptr : &it->second;
}

// The programs are built before the map is touched, so if this throws, an earlier registration
// under the name remains.
void ShaderLibrary::RegisterShader(const std::string& name, const std::string& vertexSource,
                                   const std::string& fragmentSource) {
    m_materials.insert_or_assign(name, Variants(name, vertexSource, fragmentSource));
}

void ShaderLibrary::RegisterBlitShader(const std::string& name, const std::string& fragmentSource) {
    m_blits.insert_or_assign(name, MaterialProgram::Build(name, shaders::kBlitVertex, fragmentSource));
    m_missingBlits.erase(name);
}

// The order of the tests decides who wins. A program registered in code as "Unlit/Glow" is used,
// while a content source of that name is not looked at, because the prefix test comes before the
// sources. Unlit draws ignore the features.
MaterialProgram& ShaderLibrary::ForMaterial(const Material& material, ShaderFeatures features) {
    const std::string& shader = material.shader();
    if (auto it = m_materials.find(shader); it != m_materials.end()) return it->second.For(features);
    if (StartsWith(shader, "Unlit") || StartsWith(shader, "Sprites") || StartsWith(shader, "UI")) return m_unlit;
    if (shader == Material::kDefaultShader || m_missing.contains(shader)) return m_lit.For(features);
    // Materials may name shaders this backend draws with its standard one: no source is
    // no fault.
    if (const ShaderSource* source = Source(shader)) {
        try {
            const std::string& vertex = source->vertex.empty() ? shaders::kMeshVertex : source->vertex;
            // Only a failure of the full program reaches the catch below; For deals with a failing
            // combination itself.
            return m_materials.insert_or_assign(shader, Variants(shader, vertex, source->fragment))
                .first->second.For(features);
        } catch (const std::exception& e) {
            Log::Error("Shader '{}' from content cannot be used: {}", shader, e.what());
        }
    }
    // Reached both without a source and after a failed build; later draws then stop at the
    // m_missing test above.
    m_missing.insert(shader);
    return m_lit.For(features);
}

MaterialProgram* ShaderLibrary::ForBlit(const Material& material) {
    const std::string& shader = material.shader();
    if (auto it = m_blits.find(shader); it != m_blits.end()) return &it->second;
    if (m_missingBlits.contains(shader)) return nullptr;
    if (const ShaderSource* source = Source(shader)) {
        try {
            const std::string& vertex = source->vertex.empty() ? shaders::kBlitVertex : source->vertex;
            // Growth of an unordered_map does not move its elements, so this pointer survives
            // later insertions.
            return &m_blits.insert_or_assign(shader, MaterialProgram::Build(shader, vertex, source->fragment))
                        .first->second;
        } catch (const std::exception& e) {
            Log::Error("Blit shader '{}' does not build: {}", shader, e.what());
        }
    } else {
        Log::Warning("Blit shader '{}' not found; the blit copies plainly", shader);
    }
    m_missingBlits.insert(shader);
    return nullptr;
}

}  // namespace varno::engine::gl
