#pragma once
#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace engine {

struct ColorUtility {
    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or a basic colour
    // name ("red", "white", "teal", ...; case-insensitive). Returns false and leaves color unchanged
    // for anything else.
    static bool TryParseHtmlString(std::string_view html, Color& color);
    // "RRGGBB" / "RRGGBBAA" in upper-case hex, without '#'.
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace engine
