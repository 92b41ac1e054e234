#include "engine/gl/SpriteImages.h"

#include "engine/window/PngFile.h"

#include "engine/assets/ContentPaths.h"


#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace varno::engine::gl {
namespace {

constexpr int kBuiltInSize = 128;

SpriteImage ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    PngImage png = ReadPng(path);
    return SpriteImage{png.width, png.height, std::move(png.rgba)};
}

// A shape drawn by a coverage function of the point (-1..1 on both axes) and a colour.
template <typename Shade>
SpriteImage Draw(Shade shade, int size = kBuiltInSize) {
    SpriteImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float pixel = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = (x + 0.5f) * pixel - 1.0f, py = (y + 0.5f) * pixel - 1.0f;
            float rgba[4] = {1, 1, 1, 0};
            shade(px, py, pixel, rgba);
            for (int c = 0; c < 4; ++c)
                image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(rgba[c], 0.0f, 1.0f) * 255.0f));
        }
    return image;
}

// Coverage of a signed distance (negative inside), anti-aliased over one pixel.
float Cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

float StarDistance(float x, float y) {
    // Distance-ish to a five-pointed star: radius that swings between inner and outer.
    float angle = std::atan2(x, y);
    float r = std::sqrt(x * x + y * y);
    float sector = 2.0f * 3.14159265f / 5.0f;
    float a = std::fmod(std::fabs(angle) + sector * 0.5f, sector) - sector * 0.5f;
    float t = std::fabs(a) / (sector * 0.5f);
    float edge = 0.95f * (1.0f - t) + 0.42f * t;
    return r - edge;
}

}  // namespace

SpriteImage BuiltInSprite(std::string_view name) {
    if (name == "circle")
        return Draw([](float x, float y, float px, float* c) { c[3] = Cover(std::hypot(x, y) - 0.98f, px); });
    if (name == "ring")
        return Draw([](float x, float y, float px, float* c) {
            c[3] = Cover(std::fabs(std::hypot(x, y) - 0.82f) - 0.15f, px);
        });
    if (name == "coin")
        return Draw([](float x, float y, float px, float* c) {
            float r = std::hypot(x, y);
            c[3] = Cover(r - 0.98f, px);
            // Gold face, a darker rim and a lighter inner disc lit from the top left.
            float rim = Cover(r - 0.80f, px);  // 1 on the face inside the rim
            float light = 0.5f + 0.5f * (-x * 0.6f + y * 0.8f);
            float face = 0.90f + 0.10f * light;
            float edge = 0.78f;
            float k = rim * face + (1.0f - rim) * edge;
            c[0] = 1.00f * k, c[1] = 0.78f * k, c[2] = 0.22f * k;
            float shine = Cover(std::hypot(x + 0.25f, y - 0.3f) - 0.22f, px) * 0.35f;
            c[0] += shine, c[1] += shine, c[2] += shine;
        });
    if (name == "star") return Draw([](float x, float y, float px, float* c) { c[3] = Cover(StarDistance(x, y), px); });
    if (name == "rays")
        // A sunburst behind a win: twelve soft beams that fade towards the rim, over a glow.
        return Draw(
            [](float x, float y, float px, float* c) {
                constexpr float kBeams = 12.0f;
                const float r = std::hypot(x, y);
                const float turn = std::atan2(y, x) / (2.0f * 3.14159265f) * kBeams;
                const float across = std::fabs(turn - std::floor(turn) - 0.5f) * 2.0f;  // 0 mid-beam, 1 between
                const float beam = Cover(across - 0.45f, px * kBeams / std::max(r, 0.05f) * 0.5f);
                const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
                const float glow = std::clamp(1.0f - r * 1.6f, 0.0f, 1.0f);
                c[3] = std::clamp(beam * fade * fade * 0.9f + glow * glow * 0.6f, 0.0f, 1.0f);
            },
            256);
    return {};
}

SpriteImage LoadSpriteImage(std::string_view name) {
    if (name.empty()) return {};
    const std::string text(name);
    for (const std::filesystem::path& candidate :
         {ContentPath(text), ContentPath("sprites/" + text + ".png"), ContentPath("textures/" + text + ".png")}) {
        SpriteImage image = ReadFile(candidate);
        if (!image.empty()) return image;
    }
    return BuiltInSprite(name);
}

}  // namespace varno::engine::gl
