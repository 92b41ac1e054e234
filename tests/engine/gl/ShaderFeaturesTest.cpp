// The lit programs' optional parts: the switches a source is built with, every combination
// of the standard program building, and draws getting the parts their scene has.
#include "GlTestWorld.h"

#include "engine/gl/GlShaderSources.h"
#include "engine/gl/MaterialProgram.h"
#include "engine/gl/ShaderFeatures.h"
#include "engine/gl/ShaderIncludes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gl_test {
namespace {

using gl::ShaderFeatures;

TEST(ShaderFeatures, SwitchesFollowTheVersionLineAndKeepTheSourcesLineNumbers) {
    const ShaderFeatures someOff{false, true, false};
    struct Case {
        std::string source, expected;
    } cases[] = {
        {"#version 330 core\nvoid main() {}\n",
         "#version 330 core\n#define VARNO_MAIN_TEXTURE 0\n#define VARNO_SHADOWS 1\n#define VARNO_POINT_LIGHTS 0\n"
         "#line 2\nvoid main() {}\n"},
        {"#version 330 core",
         "#version 330 core\n#define VARNO_MAIN_TEXTURE 0\n#define VARNO_SHADOWS 1\n#define VARNO_POINT_LIGHTS 0\n#line 2\n"},
        {"void main() {}\n",
         "#define VARNO_MAIN_TEXTURE 0\n#define VARNO_SHADOWS 1\n#define VARNO_POINT_LIGHTS 0\n#line 1\nvoid main() {}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(someOff.Apply(c.source), c.expected);
    EXPECT_TRUE(ShaderFeatures::Switched(gl::shaders::kLitFragment));
    EXPECT_FALSE(ShaderFeatures::Switched(gl::shaders::kUnlitFragment));
    // Every combination is its own program.
    std::set<int> indices;
    for (int i = 0; i < ShaderFeatures::kCombinations; ++i)
        indices.insert(ShaderFeatures{(i & 1) != 0, (i & 2) != 0, (i & 4) != 0}.Index());
    EXPECT_EQ(indices.size(), static_cast<std::size_t>(ShaderFeatures::kCombinations));
}

class ShaderFeaturesGl : public GlWorld {};

std::string ContentShader(const std::string& file) {
    std::ifstream in(std::string(ZAFFLE_CONTENT_SOURCE_DIR) + "/shaders/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built-in program and the content's lit ones share their lighting pieces: every
// combination of each builds with them taken in.
TEST_F(ShaderFeaturesGl, EveryCombinationOfTheLitProgramsBuilds) {
    struct Program {
        const char* name;
        std::string vertex, fragment;
    };
    const Program programs[] = {{"Standard", gl::shaders::kMeshVertex, gl::shaders::kLitFragment},
                                {"Filling", gl::shaders::kMeshVertex, ContentShader("Filling.frag")},
                                {"Ground", ContentShader("Ground.vert"), ContentShader("Ground.frag")}};
    for (const Program& p : programs) {
        ASSERT_FALSE(p.vertex.empty() || p.fragment.empty()) << p.name;
        const std::string vertex = gl::ResolveIncludes(p.vertex), fragment = gl::ResolveIncludes(p.fragment);
        EXPECT_EQ(fragment.find("#include"), std::string::npos) << p.name;
        for (int i = 0; i < ShaderFeatures::kCombinations; ++i) {
            const ShaderFeatures f{(i & 1) != 0, (i & 2) != 0, (i & 4) != 0};
            EXPECT_NO_THROW(gl::MaterialProgram::Build(p.name, f.Apply(vertex), f.Apply(fragment)))
                << p.name << ", combination " << i;
        }
    }
}

// A piece is taken in whole with the source's own line numbers going on after it; a name
// no piece has is an error, not a silently empty program.
TEST(ShaderIncludes, PiecesAreTakenInAndUnknownOnesRefused) {
    const std::string resolved = gl::ResolveIncludes("#version 330 core\n#include \"Colour\"\nvoid main() {}\n");
    EXPECT_EQ(resolved.rfind("#version 330 core\n", 0), 0u);
    EXPECT_NE(resolved.find("vec3 ToGamma("), std::string::npos);
    EXPECT_NE(resolved.find("#line 3\nvoid main() {}\n"), std::string::npos);
    EXPECT_EQ(gl::ResolveIncludes("void main() {}\n"), "void main() {}\n");
    EXPECT_THROW(gl::ResolveIncludes("#include \"Nowhere\"\n"), std::runtime_error);
}

// A point light comes and goes while the programs drawn without it are already built: the
// plain ground under it is lit only while it is there, and a textured one the same way.
TEST_F(ShaderFeaturesGl, APointLightReachesPlainAndTexturedSurfacesOnlyWhileItShines) {
    Camera& camera = MakeCamera({0, 10, 0}, Color{0, 0, 0, 1});
    camera.transform().SetRotation(EulerDegrees(90, 0, 0));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3);
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color{0.6f, 0.6f, 0.6f, 1});
    MeshRenderer& textured = MakeShape(PrimitiveType::Plane, {0, 0.01f, 0}, Color{0.6f, 0.6f, 0.6f, 1});
    textured.transform().SetLocalScale({0.1f, 1.0f, 0.1f});  // a 1x1 patch in the middle
    auto white = std::make_shared<RenderTexture>(4, 4, 0, RenderTextureFormat::ARGB32);
    white->Fill(Color32{255, 255, 255, 255});
    textured.material()->SetMainTexture(white);

    const Vector2 plainAt = Vector2(camera.WorldToScreenPoint({0.0f, 0, 2.0f}));
    const Vector2 texturedAt = Vector2(camera.WorldToScreenPoint({0.0f, 0.01f, 0}));
    DrawFrame();
    const int plainDark = Luma(At(plainAt)), texturedDark = Luma(At(texturedAt));
    EXPECT_NEAR(plainDark, texturedDark, 3) << "a white texture changes nothing";

    GameObject* bulb = GameObject::Create("Bulb");
    bulb->transform().SetPosition({0.0f, 1.0f, 1.0f});
    Light& point = bulb->AddComponent<Light>();
    point.SetType(LightType::Point);
    point.SetRange(6.0f);
    point.SetIntensity(2.0f);
    DrawFrame();
    EXPECT_GT(Luma(At(plainAt)), plainDark + 20) << At(plainAt);
    EXPECT_GT(Luma(At(texturedAt)), texturedDark + 20) << At(texturedAt);

    point.SetEnabled(false);
    DrawFrame();
    EXPECT_NEAR(Luma(At(plainAt)), plainDark, 2);
    EXPECT_NEAR(Luma(At(texturedAt)), texturedDark, 2);
}

}  // namespace
}  // namespace gl_test
