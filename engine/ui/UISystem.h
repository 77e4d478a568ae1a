#pragma once
// Internal state of the UI toolkit shared by its sources.
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {
class Canvas;
namespace ui_detail {

// Hooks the frame's UI pass (canvas placement, fades, layout) into the player loop once.
void EnsureFramePass();
// Runs the pass now.
void RunFramePass();
void RegisterFade(Graphic* g);
// Enabled graphics, for the drawing and hit collection.
void RegisterGraphic(Graphic* g);
void UnregisterGraphic(Graphic* g);

// A graphic with the canvas it sorts with and its drawing depth.
struct CanvasGraphic {
    Graphic* graphic;
    const Canvas* sortingCanvas;
    Canvas* canvas; // nearest canvas
    int depth;
};
// Every active graphic under an enabled root canvas, in drawing order (back to front).
std::vector<CanvasGraphic> CollectGraphics();

} // namespace ui_detail
} // namespace engine
