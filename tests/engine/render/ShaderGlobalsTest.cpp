/*
 * Sets shader globals through the static Shader calls and reads them back, to pin down where the
 * state lives. Names map to identifiers for the whole process, while the values sit in the
 * ShaderGlobals of the current engine. Shader::Globals() throws when no engine exists, so the
 * tests build one before they touch values.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace render_test {
namespace {

using namespace varno::engine;

TEST(ShaderGlobalsTest, GlobalValuesReadBackByNameOrIdentifierAndATextureCanBeCleared) {
    Engine engine;
    auto mask = RenderTexture::Create(256, 1024);
    Shader::SetGlobalTexture("DitchMask", mask);
    Shader::SetGlobalVector("DitchWorldSpace", {-5, 0, 10, 40});
    Shader::SetGlobalFloat("_WindStrength", 0.25f);
    Shader::SetGlobalColor("_FogColor", {0.5f, 0.6f, 0.7f, 1.0f});

    EXPECT_EQ(Shader::GetGlobalTexture("DitchMask"), mask);
    EXPECT_EQ(Shader::GetGlobalTexture(Shader::PropertyToID("DitchMask")), mask);
    EXPECT_EQ(Shader::GetGlobalVector("DitchWorldSpace"), Vector4(-5, 0, 10, 40));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindStrength"), 0.25f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), (Color{0.5f, 0.6f, 0.7f, 1.0f}));
    // A name that was never set reads as zero instead of failing.
    EXPECT_EQ(Shader::GetGlobalVector("_NeverSet"), Vector4(0.0f));

    std::uint64_t before = Shader::Globals().version();
    Shader::SetGlobalTexture("DitchMask", nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("DitchMask"), nullptr);
    // Clearing counts as a change too; only growth of the version is checked, not by how much.
    EXPECT_GT(Shader::Globals().version(), before);
}

TEST(ShaderGlobalsTest, IdentifiersAreProcessWideWhileValuesBelongToEachEngine) {
    // No engine exists yet, so identifiers can be had without one.
    int id = Shader::PropertyToID("_PrevTex");
    EXPECT_EQ(Shader::PropertyToID("_PrevTex"), id);
    EXPECT_NE(Shader::PropertyToID("_TemporaryBuffer"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_PrevTex");
    EXPECT_THROW(Shader::PropertyName(-3), std::out_of_range);

    {
        Engine first;
        Shader::SetGlobalFloat(id, 2.0f);
        Engine second;  // the current engine now
        // The static calls now reach the second engine, which knows the identifier but has no
        // value for it; the first keeps its 2.0.
        EXPECT_FALSE(Shader::Globals().HasFloat(id));
        Shader::SetGlobalFloat(id, 3.0f);
        EXPECT_FLOAT_EQ(first.Get<ShaderGlobals>().GetFloat(id), 2.0f);
    }
    EXPECT_THROW(Shader::Globals(), std::logic_error);  // no engine left
}

}  // namespace
}  // namespace render_test
