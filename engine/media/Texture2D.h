#pragma once
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A 2D picture held in memory as RGBA8 pixels, rows bottom to top as the engine addresses them
// (pixel (0, 0) is the lower-left corner). Decoded images are flipped on load to that order.
class Texture2D {
public:
    Texture2D(int width, int height);

    // Decodes PNG, JPEG, BMP, TGA or GIF bytes. Returns null and sets error on failure.
    static std::shared_ptr<Texture2D> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static std::shared_ptr<Texture2D> Decode(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path, std::string* error = nullptr);

    std::string name;
    // Whether the program may read the pixels (the download handler keeps textures readable).
    bool isReadable = true;

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, RGBA, bottom row first.
    const std::vector<std::uint8_t>& GetRawTextureData() const;
    std::vector<std::uint8_t>& GetRawTextureData();
    // Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
