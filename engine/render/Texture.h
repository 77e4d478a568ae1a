#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An image asset (or a render target) known by name and pixel size. Pixels live with the
// renderer; headless only the description matters.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, std::int32_t width, std::int32_t height) : name(std::move(name)), width(width), height(height) {}
    virtual ~Texture() = default;
    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A render target of a given size (cameras render into one).
class RenderTexture : public Texture {
public:
    RenderTexture(std::int32_t w, std::int32_t h, std::int32_t depthBits = 16) : Texture("RenderTexture", w, h), depth(depthBits) {}
    std::int32_t depth = 16;
};

// A region of a texture drawn by images: its pixel rectangle, pivot, pixels per world unit and
// the nine-slice border (left, bottom, right, top) in pixels.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, Vector4 border = {})
        : name(std::move(name)), texture(std::move(texture)), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit),
          border(border) {}
    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> Create(std::string name, std::int32_t width, std::int32_t height) {
        auto tex = std::make_shared<Texture>(name, width, height);
        return std::make_shared<Sprite>(name, tex, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    }
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border;
};

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
