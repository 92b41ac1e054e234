/*
 * Checks how materials are read from JSON, kept in a library by name and handed out by renderers.
 * Fixture files go through MaterialLibrary, and their values are compared with expected ones, then
 * written out and read back. A table of malformed descriptions goes straight to MaterialFromJson,
 * where the error text matters as much as the refusal. The last test needs the engine fixture,
 * because a renderer's own material is a copy made on demand from the one it shares.
 */
#include "RenderTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/render/MaterialJson.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/PrimitiveMeshes.h"

#include <filesystem>

namespace render_test {
namespace {

const std::filesystem::path kFixtures = RENDER_FIXTURES_DIR;

// Compares channel by channel within 1e-4, far less than one step of an 8-bit channel (1/255,
// about 0.0039), so a byte off by one still fails.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(MaterialLibraryTest, ReadsEveryValueOfAMaterialFileNamedAfterTheFile) {
    MaterialLibrary library;
    std::shared_ptr<Material> pink = library.LoadFile(kFixtures / "materials" / "cotton_pink.json");
    EXPECT_EQ(pink->name(), "cotton_pink");
    EXPECT_EQ(library.Get("cotton_pink"), pink);
    EXPECT_EQ(pink->shader(), "Zaffle/Cotton");
    ExpectColor(pink->color(), {1.0f, 138 / 255.0f, 200 / 255.0f, 1.0f});
    EXPECT_EQ(pink->mainTexture().name, "textures/cotton_noise.png");
    EXPECT_FLOAT_EQ(pink->GetFloat("_Fluffiness"), 0.75f);
    EXPECT_FLOAT_EQ(pink->GetFloat("_RimPower"), 3.0f);
    ExpectColor(pink->GetColor("_RimColor"), {1.0f, 0.9f, 0.95f, 1.0f});
    EXPECT_EQ(pink->GetVector("_NoiseTiling"), Vector4(2, 4, 0, 0));
    EXPECT_EQ(pink->GetTextureName("_DitchMaskOverride"), "textures/none.png");
    EXPECT_FALSE(pink->HasProperty("comment"));
    // Reading a float the material does not have gives zero instead of throwing.
    EXPECT_FLOAT_EQ(pink->GetFloat("_Unknown"), 0.0f);

    // What MaterialToJson writes reads back to the same material.
    std::shared_ptr<Material> again = MaterialFromJson(MaterialToJson(*pink), "other");
    // The fallback name "other" differs from "cotton_pink", so if the written JSON carries a name,
    // that name has to win over the argument for both sides to match.
    EXPECT_EQ(MaterialToJson(*again), MaterialToJson(*pink));
}

TEST(MaterialLibraryTest, LoadingAFolderSkipsAndLogsTheFilesItCannotRead) {
    LogCapture log;
    MaterialLibrary library;
    EXPECT_EQ(library.LoadDirectory(kFixtures / "materials"), 2);
    // The expected order is plain byte order, in which an uppercase 'T' sorts before a lowercase
    // 'c'.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"ThreadWhite", "cotton_pink"}));
    ExpectColor(library.Get("ThreadWhite")->color(), {1, 1, 1, 0.5f});
    // Counted before the missing folder is tried below, since that call logs an error too.
    ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable.json"));

    EXPECT_EQ(library.LoadDirectory(kFixtures / "no-such-folder"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-folder"));
}

TEST(MaterialLibraryTest, LookUpsByNameThrowForAnUnknownNameAndTheTryFormAnswersNone) {
    MaterialLibrary library;
    library.Add(std::make_shared<Material>("Water", Color{0, 0.4f, 1, 0.6f}));
    EXPECT_NE(library.TryGet("Water"), nullptr);
    EXPECT_EQ(library.TryGet("Lava"), nullptr);
    EXPECT_THROW(library.Get("Lava"), std::out_of_range);
    EXPECT_THROW(library.LoadFile(kFixtures / "materials" / "missing.json"), MaterialError);
    EXPECT_THROW(library.LoadFile(kFixtures / "materials" / "unreadable.json"), MaterialError);
    // Only "Water" is left: neither the failed look-ups nor the failed loads leave an entry
    // behind.
    EXPECT_EQ(library.Count(), 1u);
}

struct BadMaterial {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    std::string name;
    const char* json;
    const char* message;  // part of the error text
};

class BadMaterialTest : public ::testing::TestWithParam<BadMaterial> {};

// Each input is well-formed JSON, so the refusal has to come from MaterialFromJson and not from
// the parser. FAIL records the failure and returns without throwing, so the handler does not see
// it. An exception of another type escapes the handler and fails the test as well.
TEST_P(BadMaterialTest, IsRefusedWithAnErrorNamingTheMaterialAndTheMember) {
    try {
        MaterialFromJson(ParseJson(GetParam().json), "sample");
        FAIL() << "accepted " << GetParam().json;
    } catch (const MaterialError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, BadMaterialTest,
    ::testing::Values(BadMaterial{"NotAnObject", "[1, 2]", "Material 'sample': expected a JSON object"},
                      BadMaterial{"HexTooShort", R"({"color": "#FFF"})", "member \"color\""},
                      BadMaterial{"HexNotHex", R"({"color": "#GG0000"})", "bad hexadecimal digit"},
                      BadMaterial{"ColorTooFewChannels", R"({"color": [1, 0]})", "expected 3 to 4 numbers"},
                      BadMaterial{"FloatAsText", R"({"floats": {"_Gloss": "high"}})", "member \"floats._Gloss\""},
                      BadMaterial{"GroupNotObject", R"({"vectors": [1, 2]})", "\"vectors\" must be an object"},
                      BadMaterial{"VectorTooLong", R"({"vectors": {"_V": [1, 2, 3, 4, 5]}})", "member \"vectors._V\""},
                      BadMaterial{"TextureNotText", R"({"textures": {"_T": 3}})", "expected a string"},
                      BadMaterial{"NameNotText", R"({"name": 5})", "member \"name\""},
                      BadMaterial{"NameEmpty", R"({"name": ""})", "needs a name"}),
    [](const auto& info) { return info.param.name; });

using RendererMaterialTest = RenderFixture;

TEST_F(RendererMaterialTest, ARendererOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Filling", Color{0, 1, 0, 1});
    MeshRenderer& a = *CreatePrimitive(PrimitiveType::Capsule, "a")->GetComponent<MeshRenderer>();
    MeshRenderer& b = *CreatePrimitive(PrimitiveType::Capsule, "b")->GetComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own);  // made once
    EXPECT_EQ(own->name(), "Filling (Instance)");
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Slot 0 now holds the shared material again and slot 1 the copy made earlier, so asking for
    // the first slot's own material can no longer return that copy.
    a.SetSharedMaterials({shared, own});
    EXPECT_EQ(a.MaterialForSubMesh(1), own);
    EXPECT_EQ(a.MaterialForSubMesh(7), own);  // sub-meshes past the list take the last one
    EXPECT_NE(a.material(), own);              // the first slot is shared again: a new copy
}

}  // namespace
}  // namespace render_test
