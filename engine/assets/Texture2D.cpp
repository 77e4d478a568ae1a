/*
 * Keeps an image as 8-bit RGBA in one array, bottom row first, and fills it from encoded bytes
 * through stb_image. LoadFile reads the file and hands the bytes to Decode, whose vector overload
 * forwards to the pointer one. Loading reports failure as null plus an optional text, while the
 * constructor throws on negative sizes. GetPixel and SetPixel rely on the same layout: a pixel
 * starts at (y * width + x) * 4.
 */
#include "engine/assets/Asset.h"

#include "engine/core/File.h"

#include <algorithm>
#include <stdexcept>

// The implementation is compiled here with internal linkage so it clashes with no other copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: width and height must not be negative");
    // Widening before multiplying avoids int overflow: 40000 x 40000 x 4 is 6.4 billion. A zero
    // dimension is allowed and leaves the array empty.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    return Decode(bytes.data(), bytes.size(), error);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture2D> {
        if (error) *error = "Failed to decode texture: " + why;
        return nullptr;
    };
    if (size == 0 || data == nullptr) return fail("no data");
    // stb_image takes the length as an int, so a larger size would be cut by the cast below.
    if (size > static_cast<std::size_t>(INT32_MAX)) return fail("data too large");
    int w = 0, h = 0, comp = 0;
    // The final 4 forces RGBA output whatever the file stores; comp only receives the file's own
    // channel count.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    auto tex = std::make_shared<Texture2D>(w, h);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    auto& out = tex->pixels_;
    // stb_image delivers the top row first, so rows are copied in reverse: with h = 3, output row
    // 0 comes from source row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(px + static_cast<std::size_t>(h - 1 - y) * row, row, out.begin() + static_cast<std::ptrdiff_t>(y * row));
    stbi_image_free(px);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path);
    } catch (const std::exception&) {
        if (error) *error = "Failed to open texture file: " + path;
        return nullptr;
    }
    return Decode(bytes, error);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must precede the clamps, whose upper bound would be -1 for a zero dimension, and std::clamp
    // is undefined when the bounds are reversed.
    if (pixels_.empty()) return {0, 0, 0, 0};
    // Coordinates outside the image read the nearest edge pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Unlike reads, writes outside the image are dropped. This also covers an empty texture, where
    // no coordinate passes.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to
    // 255.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = q(c.r); p[1] = q(c.g); p[2] = q(c.b); p[3] = q(c.a);
}

} // namespace engine
