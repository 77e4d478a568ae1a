#pragma once
#include <cstdint>

namespace engine {

// The size of the output in pixels. Headless it is whatever was set (1080 x 1920 by default,
// the reference portrait size); the desktop window sets it when it opens or resizes.
class Screen {
public:
    static std::int32_t width();
    static std::int32_t height();
    static void SetResolution(std::int32_t width, std::int32_t height); // non-positive sizes are refused
    static float dpi();
    static void set_dpi(float dpi);
};

} // namespace engine
