/*
 * Checks that a texture library runs a registered maker on the first request and keeps the result,
 * and that a texture's byte buffer, pixel access and version agree.
 */
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

namespace varno::engine {
namespace {

TEST(TextureLibrary, ATextureGivenAsItsMakerIsMadeOnceWhenFirstAskedFor) {
    TextureLibrary library;
    int made = 0;
    library.Register("glow", [&]() -> std::shared_ptr<Texture> {
        ++made;
        return Texture2D::Create(4, 4);
    });
    EXPECT_EQ(made, 0) << "nothing is painted until something draws it";
    EXPECT_TRUE(library.Contains("glow"));
    const auto first = library.TryGet("glow");
    ASSERT_TRUE(first);
    EXPECT_EQ(library.TryGet("glow"), first);
    EXPECT_EQ(made, 1);
    // A maker may yield null, and the lookup then looks like one for an unknown name. An empty
    // maker or a null texture is refused at registration instead.
    library.Register("nothing", []() -> std::shared_ptr<Texture> { return nullptr; });
    EXPECT_EQ(library.TryGet("nothing"), nullptr);
    EXPECT_EQ(library.TryGet("unknown"), nullptr);
    EXPECT_THROW(library.Register("empty", TextureLibrary::Maker{}), std::invalid_argument);
    EXPECT_THROW(library.Register("none", std::shared_ptr<Texture>()), std::invalid_argument);
}

TEST(Texture2D, PixelsRunFromTheBottomAndApplyMarksThemChanged) {
    auto t = Texture2D::Create(3, 2);
    t->SetPixel(2, 1, Color32{1, 2, 3, 4});
    EXPECT_EQ(t->GetPixel(2, 1), (Color32{1, 2, 3, 4}));
    // Pixel (2, 1) of a texture 3 wide starts at byte (1 * 3 + 2) * 4 = 20, where its red value
    // lies.
    EXPECT_EQ(t->pixels()[(1 * 3 + 2) * 4], 1);
    // Read after SetPixel, so the difference below comes from Apply alone.
    const auto version = t->version();
    t->Apply();
    EXPECT_NE(t->version(), version);
    EXPECT_THROW(t->GetPixel(3, 0), std::out_of_range);
    // A 3 x 2 texture holds 24 bytes, so 5 cannot fill it.
    EXPECT_THROW(t->SetPixels(std::vector<std::uint8_t>(5)), std::invalid_argument);
}

}  // namespace
}  // namespace varno::engine
