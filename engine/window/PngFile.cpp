/*
 * Converts between bottom-up RGBA8 buffers and top-down image files through stb, turning the row
 * order over in each direction.
 */
#include "engine/window/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace varno::engine {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& bottomUpRgba,
              std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // Widening to size_t first keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || bottomUpRgba.size() != static_cast<std::size_t>(width) * height * 4)
        return fail("image size does not match its pixels");
    const int stride = width * 4;
    // stb writes top row first; flipping by a negative stride saves a copy.
    const std::uint8_t* lastRow = bottomUpRgba.data() + static_cast<std::size_t>(height - 1) * stride;
    // For a 2×3 image the stride is 8, so writing starts at byte 16 and steps back to 8, then 0.
    if (!stbi_write_png(path.string().c_str(), width, height, 4, lastRow, -stride))
        return fail("cannot write '" + path.string() + "'");
    return true;
}

PngImage ReadPng(const std::filesystem::path& path) {
    PngImage image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the row size never depends on
    // channels.
    stbi_uc* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return {};
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(stride * image.height);
    // With height 3, file row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + stride * (image.height - 1 - y), data + stride * y, stride);
    stbi_image_free(data);
    return image;
}

}  // namespace varno::engine
