/*
 * Builds sprites that share ownership of a texture and describe a rectangle of it, throwing
 * std::invalid_argument before anything is created when the input does not fit.
 */
#include "engine/assets/Asset.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    if (!texture) throw std::invalid_argument("Sprite: texture is missing");
    // The far edges may touch the texture's: with a width of 64, an xMax of 64 passes and 65
    // throws.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height()))
        throw std::invalid_argument("Sprite: rectangle lies outside the texture");
    // The negated comparison also refuses NaN, which "<= 0" would let through.
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite: pixels per unit must be positive");
    auto s = std::make_shared<Sprite>();
    // Must come before the move below, which empties the pointer.
    s->set_name(texture->name());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) throw std::invalid_argument("Sprite: texture is missing");
    // A texture with no pixels gives a zero-sized rectangle, which the other overload refuses.
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), r);
}

} // namespace engine
