#pragma once
#include "engine/math/Rect.h"
#include "engine/media/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A region of a texture shown as a 2D picture: the texture, the rectangle in its pixels and the
// pivot as a fraction of that rectangle ((0.5, 0.5) is the centre).
class Sprite {
public:
    // Throws std::invalid_argument for a missing texture or a rectangle outside the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::string name;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // Pivot as a fraction of the rectangle.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine
