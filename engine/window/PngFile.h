#pragma once
// PNG files of RGBA8 images as the renderer reads them back: rows from the bottom up (the
// way OpenGL and IRenderer::ReadPixels hand them out), written top row first as image
// files expect.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varno::engine {

// Writes `bottomUpRgba` (width × height × 4 bytes) as a PNG. Returns false, with the reason
// in `error` when given, for a size that does not match or a file that cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& bottomUpRgba,
              std::string* error = nullptr);

// An image read from a PNG (or any format stb_image knows), rows from the bottom up.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};
// Empty when the file is missing or unreadable.
PngImage ReadPng(const std::filesystem::path& path);

}  // namespace varno::engine
