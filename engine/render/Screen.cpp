/*
 * Stores one process-wide output size and dpi, which the static accessors share.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ScreenState {
    std::int32_t width = 1080, height = 1920;
    float dpi = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

std::int32_t Screen::width() { return S().width; }
std::int32_t Screen::height() { return S().height; }
void Screen::SetResolution(std::int32_t width, std::int32_t height) {
    // Both values are checked before either is stored, so a refused call logs an error and leaves
    // the previous size whole.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen resolution must be positive");
        return;
    }
    S().width = width;
    S().height = height;
}
float Screen::dpi() { return S().dpi; }
void Screen::set_dpi(float dpi) { S().dpi = dpi; }

} // namespace engine
