#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a renderer draws for one graphic, in screen pixels (origin bottom-left).
struct UIDrawItem {
    enum class Kind { Rect, Image, RawImage, Text };
    Kind kind = Kind::Rect;
    std::string name;                 // the object's name
    std::array<Vector2, 4> corners{}; // bottom-left, top-left, top-right, bottom-right
    Rect bounds;                      // axis-aligned box of the corners
    Color color;                      // final colour, canvas-group alpha included
    Color tint;                       // what the vertex colours are multiplied by: the renderer
                                      // colour, canvas-group alpha included
    Vector2 rectSize;                 // the rectangle's size in the graphic's own units
    MaterialPtr material;
    SpritePtr sprite;
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    std::string text;                 // visible text (tags removed)
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;                 // lines wrap at the rectangle's width
    bool truncate = true;             // lines below the rectangle are not drawn
    std::vector<UIVertex> triangles;  // the graphic's geometry in screen pixels (3 per triangle)
    std::optional<Rect> clip;         // screen rectangle of the nearest mask, if any
    int sortingLayer = 0, sortingOrder = 0;
};

// Produces the frame's draw list from the canvases: every visible graphic, back to front.
// This is the seam a desktop renderer draws from; headless it can be inspected.
class UIRenderer {
public:
    static std::vector<UIDrawItem> BuildDrawList();
};

} // namespace engine
