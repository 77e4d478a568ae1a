#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITypes.h"

#include <string>
#include <vector>

namespace engine {

// The built-in pixel font the desktop renderer draws text with. Glyphs are 5 x 9 dots (7 above
// the baseline, 2 below) for printable ASCII; every other character shows as a box. The font
// follows the UI's text metric: a character is half the font size wide (wide characters the
// full size), a line is the font size high. A dot is a twelfth of the font size, so a glyph
// sits in its cell with half a dot either side, two dots above and one below.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 9;
    static constexpr int kBaselineRow = 7;  // rows from here down hang below the baseline
    static constexpr float kDotsPerEm = 12; // dots in a line of the font size

    // Whether the character has a glyph of its own (else it is drawn as a box).
    static bool HasGlyph(char32_t cp);
    // Whether the dot at column x, row y (0 at the top) of the character's glyph is set.
    static bool Dot(char32_t cp, int x, int y);

    // One texture holding every glyph in white with alpha, and where a character's glyph is in it
    // (texture UVs, origin bottom-left).
    static const TexturePtr& Atlas();
    static Rect AtlasUV(char32_t cp);
};

// A glyph placed by the text layout, in the text rectangle's own units with the origin at the
// rectangle's bottom-left corner, y up. `box` covers the glyph's dots.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect box;
};

struct TextLayoutParams {
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // wrap lines at the rectangle's width
    bool truncate = true;  // drop lines that do not fit the rectangle's height
};

// Lays out visible text (tags already removed) in a rectangle of the given size with the UI's
// text metric: the same line breaks and advances the layout measures with. Spaces and line
// breaks place no glyph.
std::vector<PlacedGlyph> LayoutText(const std::string& visibleText, Vector2 rectSize, const TextLayoutParams& params);

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace engine
