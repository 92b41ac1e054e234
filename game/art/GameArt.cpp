#include "game/art/GameArt.h"

#include "engine/render/TextureLibrary.h"
#include "techart/textures/TexturePainter.h"

#include <cmath>
#include <string>

namespace zaffle {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using varno::techart::Gradient;
using varno::techart::TexturePainter;

// The game's pastel palette.
constexpr Color kPink{1.00f, 0.62f, 0.78f, 1.0f};
constexpr Color kRose{1.00f, 0.78f, 0.86f, 1.0f};
constexpr Color kPeach{1.00f, 0.82f, 0.66f, 1.0f};
constexpr Color kMint{0.62f, 0.90f, 0.80f, 1.0f};
constexpr Color kSky{0.64f, 0.82f, 1.00f, 1.0f};
constexpr Color kLilac{0.45f, 0.36f, 0.55f, 1.0f};
constexpr Color kWood{0.80f, 0.58f, 0.38f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A puff of cotton candy: overlapping discs with a light top.
void Candy(TexturePainter& p, Vector2 centre, float r, Color colour) {
    const Vector2 puffs[] = {{0, 0}, {-0.55f, -0.1f}, {0.55f, -0.1f}, {-0.3f, 0.4f}, {0.3f, 0.42f}, {0, -0.35f}};
    for (const Vector2& o : puffs) p.Disc(centre + o * r, r * 0.55f, colour);
    p.Glow(centre + Vector2(-0.2f, 0.35f) * r, r * 0.6f, Alpha(kWhite, 0.55f));
}

// Candy on a stick, leaning a little: the game in one picture.
void CandyOnAStick(TexturePainter& p, Vector2 centre, float r) {
    const Vector2 base = centre + Vector2(0.25f, -1.45f) * r, top = centre + Vector2(-0.05f, -0.2f) * r;
    const Vector2 along = glm::normalize(top - base), side(along.y * r * 0.09f, -along.x * r * 0.09f);
    const Vector2 stick[] = {base + side, top + side, top - side, base - side};
    p.Polygon(stick, kWood);
    Candy(p, centre + Vector2(0, 0.2f) * r, r, kPink);
}

std::shared_ptr<engine::Texture2D> SplashLogo() {
    TexturePainter p(512, 512);
    p.Glow({256, 300}, 240, Alpha(kRose, 0.7f));
    p.Disc({256, 300}, 150, kSky);
    p.Disc({256, 300}, 132, kWhite);
    p.Ring({256, 300}, 118, 12, Alpha(kMint, 0.9f));
    // Sugar sparkles round the ring.
    const Vector2 sparkles[] = {{100, 420}, {420, 430}, {90, 200}, {430, 180}, {256, 470}};
    const Color sparkleColours[] = {kPeach, kPink, kMint, kPeach, kPink};
    for (int i = 0; i < 5; ++i) p.Disc(sparkles[i], 14, sparkleColours[i]);
    CandyOnAStick(p, {256, 320}, 72);
    p.Text("tolvex", 92, {256, 82}, kLilac);
    return p.Finish();
}

std::shared_ptr<engine::Texture2D> LoadingBackground() {
    TexturePainter p(270, 480);
    // The screen tints this with its own deep colour, so the picture brings light and shape:
    // a glow from the top and soft bubbles rising.
    p.VerticalGradient(Gradient({{0.0f, {0.55f, 0.55f, 0.75f, 1}}, {0.6f, {0.85f, 0.80f, 0.95f, 1}}, {1.0f, kWhite}}));
    p.Glow({135, 400}, 220, Alpha(kWhite, 0.8f));
    const Vector2 bubbles[] = {{40, 60}, {220, 120}, {70, 250}, {200, 330}, {30, 400}, {245, 440}, {150, 30}};
    float r = 10.0f;
    for (const Vector2& b : bubbles) {
        p.Disc(b, r, Alpha(kWhite, 0.35f));
        r = std::fmod(r * 1.7f, 22.0f) + 6.0f;
    }
    return p.Finish();
}

std::shared_ptr<engine::Texture2D> PublisherLogo() {
    TexturePainter p(360, 120);
    p.Disc({48, 60}, 34, Alpha(kWhite, 0.9f));
    Candy(p, {48, 64}, 18, kPink);
    p.Text("tolvex", 64, {200, 60}, Alpha(kWhite, 0.9f));
    return p.Finish();
}

// A pill the size of the bar (800 x 48 on the screen's reference).
std::shared_ptr<engine::Texture2D> Pill() {
    TexturePainter p(400, 24);
    p.RoundedRect(Rect(0, 0, 400, 24), 12, kWhite);
    return p.Finish();
}

std::shared_ptr<engine::Texture2D> ProgressFill() {
    TexturePainter p(400, 24);
    p.RoundedRect(Rect(0, 0, 400, 24), 12, kWhite);
    // Darker below, lighter above: tinted by the bar's colour it reads as a rounded candy.
    p.RoundedRect(Rect(0, 0, 400, 10), 5, Alpha({0.82f, 0.82f, 0.86f, 1.0f}, 0.6f));
    p.RoundedRect(Rect(12, 15, 376, 5), 2.5f, Alpha(kWhite, 0.9f));
    return p.Finish();
}

// The mark of a button that plays a video: a white play triangle in a ring.
std::shared_ptr<engine::Texture2D> VideoMark() {
    TexturePainter p(128, 128);
    p.Disc({64, 64}, 60, Alpha(kLilac, 0.35f));
    p.Ring({64, 64}, 52, 8, kWhite);
    const Vector2 play[] = {{50, 40}, {50, 88}, {92, 64}};
    p.Polygon(play, kWhite);
    return p.Finish();
}

// Finish-line checks: two rows of squares, pink on white, repeated along the line.
std::shared_ptr<engine::Texture2D> FinishChecks() {
    TexturePainter p(64, 16);
    p.Fill(kWhite);
    for (int i = 0; i < 8; ++i)
        for (int row = 0; row < 2; ++row)
            if ((i + row) % 2 == 0) p.RoundedRect(Rect(i * 8.0f, row * 8.0f, 8, 8), 0.0f, kPink);
    return p.Finish();
}

std::shared_ptr<engine::Texture2D> Cloud() {
    TexturePainter p(256, 128);
    const Vector2 puffs[] = {{70, 50}, {120, 70}, {170, 55}, {200, 45}, {100, 45}};
    const float radii[] = {38, 52, 44, 30, 36};
    for (int i = 0; i < 5; ++i) p.Disc(puffs[i], radii[i], kWhite);
    p.RoundedRect(Rect(40, 12, 190, 40), 20, kWhite);
    return p.Finish();
}

}  // namespace

std::shared_ptr<engine::Texture2D> PaintGameIcon(int size) {
    TexturePainter p(size, size);
    const float s = static_cast<float>(size);
    p.RoundedRect(Rect(0, 0, s, s), s * 0.22f, kWhite);
    p.RoundedRect(Rect(s * 0.02f, s * 0.02f, s * 0.96f, s * 0.96f), s * 0.2f, kMint);
    p.Glow({s * 0.5f, s * 0.85f}, s * 0.7f, Alpha(kSky, 0.9f));
    p.Glow({s * 0.3f, s * 0.25f}, s * 0.35f, Alpha(kPeach, 0.6f));
    CandyOnAStick(p, {s * 0.5f, s * 0.58f}, s * 0.22f);
    return p.Finish();
}

void RegisterGameArt(engine::TextureLibrary& library) {
    // Each picture is painted when a renderer first asks for it: headless runs paint none.
    auto named = [&](std::string_view name, std::shared_ptr<engine::Texture2D> (*paint)()) {
        library.Register(std::string(name), [name, paint]() -> std::shared_ptr<engine::Texture> {
            auto texture = paint();
            texture->SetName(std::string(name));
            return texture;
        });
    };
    named(art::kSplashLogo, &SplashLogo);
    named(art::kLoadingBackground, &LoadingBackground);
    named(art::kGameIconAndroid, [] { return PaintGameIcon(256); });
    named(art::kGameIconIos, [] { return PaintGameIcon(256); });
    named(art::kPublisherLogo, &PublisherLogo);
    named(art::kProgressBack, &Pill);
    named(art::kProgressFill, &ProgressFill);
    named(art::kVideoMark, &VideoMark);
    named(art::kFinishChecks, [] {
        auto checks = FinishChecks();
        checks->SetFilterMode(engine::FilterMode::Point);
        return checks;
    });
    named(art::kCloud, &Cloud);
}

}  // namespace zaffle
