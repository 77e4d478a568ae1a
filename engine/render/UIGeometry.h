#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"

#include <optional>
#include <vector>

namespace engine {

// How screen pixels (origin bottom-left, the UI's reference size) land in a window or render
// target (origin top-left, y down): a uniform scale and an offset that centres the picture.
struct WindowView {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    float screenHeight = 1920;

    // The largest scale at which a screen of the given size fits the target, centred.
    static WindowView Fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight);

    Vector2 ScreenToWindow(Vector2 screen) const;
    // A window pixel (e.g. a mouse position) as a UI screen point.
    Vector2 WindowToScreen(Vector2 windowPixel) const;
};

// The scale of a new window at which the reference size fits the display: half size when it
// fits comfortably, smaller on small displays (the window keeps a tenth of the display free).
float DefaultWindowScale(int displayWidth, int displayHeight, int screenWidth, int screenHeight);

struct GeometryVertex {
    Vector2 position; // window pixels
    Color32 color;
    Vector2 uv;       // texture coordinates with the origin at the picture's top-left
};

// Triangles (three vertices each) drawn with one texture (none: solid colour) and clip.
struct GeometryBatch {
    TexturePtr texture;
    std::optional<Rect> clip; // window pixels, origin top-left
    std::vector<GeometryVertex> vertices;
};

// Turns the frame's draw list into triangles in window pixels, back to front: shapes in their
// vertex colours times the renderer tint, sprites and raw images with their texture's UVs,
// and text as one quad per glyph of the built-in font in the text's final colour. Neighbouring
// items that share a texture and clip share a batch.
std::vector<GeometryBatch> BuildGeometry(const std::vector<UIDrawItem>& items, const WindowView& view);

} // namespace engine
