/*
 * Holds a fixed set of glyph patterns, packs them into one texture and works out where the glyphs
 * of a text go. Dot is the single reader of the patterns; Atlas paints through it, and AtlasUV
 * finds a character in the result by the same slot arithmetic, so the two must change together.
 * LayoutText is independent of the texture: it takes line breaks and advances from TextMetrics and
 * returns codepoints with boxes. Codepoints outside the printable range share one box pattern, so
 * lookups have an answer for any value.
 */
#include "engine/render/BitmapFont.h"

#include "engine/core/Text.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Glyph rows top to bottom; rows 7 and 8 (below the baseline) are left out by most glyphs.
struct GlyphRows {
    // Lookup goes by position in the table, not by this field.
    char ch;
    // Strings left out of an initialiser become null pointers: '_' lists eight rows, so its ninth
    // is null. Each string that is present needs kGlyphWidth characters, because Dot indexes it
    // without checking its length.
    std::array<const char*, BitmapFont::kGlyphHeight> rows;
};

// clang-format off
const GlyphRows kGlyphs[] = {
    {' ',  {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!',  {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'"',  {".#.#.", ".#.#.", ".#.#.", ".....", ".....", ".....", "....."}},
    {'#',  {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'$',  {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'%',  {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'&',  {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'(',  {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')',  {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'*',  {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'+',  {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',',  {".....", ".....", ".....", ".....", ".....", "..##.", "..##.", "...#.", "..#.."}},
    {'-',  {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.',  {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/',  {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'0',  {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1',  {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2',  {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3',  {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4',  {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5',  {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6',  {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7',  {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8',  {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9',  {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':',  {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {';',  {".....", ".##..", ".##..", ".....", ".....", ".##..", ".##..", "..#..", ".#..."}},
    {'<',  {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'=',  {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'>',  {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'?',  {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'@',  {".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."}},
    {'A',  {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B',  {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C',  {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D',  {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E',  {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F',  {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G',  {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H',  {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I',  {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J',  {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K',  {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L',  {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M',  {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N',  {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O',  {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P',  {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q',  {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R',  {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S',  {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T',  {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U',  {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V',  {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W',  {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X',  {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y',  {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z',  {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'[',  {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {'\\', {".....", "#....", ".#...", "..#..", "...#.", "....#", "....."}},
    {']',  {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'^',  {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'_',  {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'`',  {".#...", "..#..", "...#.", ".....", ".....", ".....", "....."}},
    {'a',  {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'b',  {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {'c',  {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {'d',  {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {'e',  {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'f',  {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
    {'g',  {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h',  {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'i',  {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'j',  {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'k',  {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'l',  {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'m',  {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'n',  {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'o',  {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'p',  {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q',  {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r',  {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'s',  {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t',  {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'u',  {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'v',  {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'w',  {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'x',  {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'y',  {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z',  {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {'{',  {"...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."}},
    {'|',  {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'}',  {".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."}},
    {'~',  {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
};
// clang-format on

const GlyphRows kBox = {'\0', {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}};

constexpr int kFirst = 0x20, kLast = 0x7E;
// 0x7E - 0x20 + 2 gives 96 slots, numbered 0 to 95, with the box in the last one.
constexpr int kCount = kLast - kFirst + 2; // the printable characters and the box
constexpr int kColumns = 16;
// Rounds up so that a partly filled last row still gets space: (96 + 15) / 16 is 6.
constexpr int kRows = (kCount + kColumns - 1) / kColumns;
// Atlas cells keep a clear dot around each glyph so filtering never reaches a neighbour.
constexpr int kCellW = BitmapFont::kGlyphWidth + 2, kCellH = BitmapFont::kGlyphHeight + 2;

// Table entries must stay in character code order, since the index is the distance from the space:
// 'A' is 65 - 32 = 33. The range check has to come first, as anything outside it would index past
// the table.
const GlyphRows& RowsOf(char32_t cp) {
    if (cp >= kFirst && cp <= kLast) return kGlyphs[cp - kFirst];
    return kBox;
}
// Must choose the box for exactly the codepoints for which RowsOf does, or the UVs would point at
// a different glyph from the one painted.
int SlotOf(char32_t cp) { return cp >= kFirst && cp <= kLast ? static_cast<int>(cp) - kFirst : kCount - 1; }

// UTF-8 decoding exactly as the text metric does, so advances agree byte for byte.
char32_t DecodeOne(const std::string& s, std::size_t& i) { return DecodeUtf8(s, i); }

} // namespace

// Checks the number of entries (95) but not their order. A missing or doubled entry would shift
// the glyphs after it to the wrong characters.
static_assert(sizeof(kGlyphs) / sizeof(kGlyphs[0]) == kLast - kFirst + 1, "one glyph per printable character");

// True for the space too, although its glyph has no set dots.
bool BitmapFont::HasGlyph(char32_t cp) { return cp >= kFirst && cp <= kLast; }

// Coordinates outside the glyph read as unset, so callers may probe around the edges. A null row,
// meaning one the glyph left out, also reads as unset.
bool BitmapFont::Dot(char32_t cp, int x, int y) {
    if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight) return false;
    const char* row = RowsOf(cp).rows[static_cast<std::size_t>(y)];
    return row && row[x] == '#';
}

// Built on the first call and kept for the rest of the program. The returned reference stays valid
// because it names the static pointer itself.
const TexturePtr& BitmapFont::Atlas() {
    static const TexturePtr atlas = [] {
        auto t = std::make_shared<Texture2D>(kColumns * kCellW, kRows * kCellH);
        t->set_name("BuiltinFont");
        for (int slot = 0; slot < kCount; ++slot) {
            // The last slot has no character of its own; 0 lies below the printable range, so Dot
            // falls through to the box pattern.
            char32_t cp = slot == kCount - 1 ? 0 : static_cast<char32_t>(kFirst + slot);
            // The added 1 skips the clear column at the cell's left. Slot 33 ('A') is in column 1,
            // row 2, so its dots start at x = 1 * 7 + 1 = 8.
            int cx = (slot % kColumns) * kCellW + 1;
            // The glyph's top dot row, one below the cell's clear top row. In the 66 high atlas,
            // row 2 gives 66 - 22 - 2 = 42, and the nine dot rows go down to 34, leaving 33 clear.
            int top = t->height() - (slot / kColumns) * kCellH - 2; // texture rows run bottom up
            for (int y = 0; y < kGlyphHeight; ++y)
                for (int x = 0; x < kGlyphWidth; ++x)
                    if (Dot(cp, x, y)) t->SetPixel(cx + x, top - y, Color::white());
        }
        return t;
    }();
    return atlas;
}

// Covers the glyph's dots without the clear border. Here yTop is an edge, not a texel index, hence
// - 1 where Atlas has - 2: for 'A' the edge is 43, and the rectangle runs from 34 / 66 to 43 / 66,
// exactly around texel rows 34 to 42.
Rect BitmapFont::AtlasUV(char32_t cp) {
    const TexturePtr& a = Atlas();
    int slot = SlotOf(cp);
    float w = static_cast<float>(a->width()), h = static_cast<float>(a->height());
    float x = static_cast<float>((slot % kColumns) * kCellW + 1);
    float yTop = static_cast<float>(a->height() - (slot / kColumns) * kCellH - 1);
    return Rect(x / w, (yTop - kGlyphHeight) / h, kGlyphWidth / w, kGlyphHeight / h);
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    // The loop has no step of its own; the decoder moves i past the bytes it consumed.
    for (std::size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
    return out;
}

// Works in a y-up rectangle, placing lines from the top down and glyphs from left to right. Empty
// text or a non-positive font size gives an empty result, which also keeps zero-sized glyphs out.
std::vector<PlacedGlyph> LayoutText(const std::string& visibleText, Vector2 rectSize, const TextLayoutParams& p) {
    std::vector<PlacedGlyph> out;
    if (visibleText.empty() || p.fontSize <= 0) return out;
    // A width of 0 is what gets passed when wrapping is off, so a rectangle with no width is
    // raised to a tiny positive value to keep wrapping on.
    std::vector<std::string> lines = TextMetrics::Lines(visibleText, p.fontSize, p.wrap ? std::max(rectSize.x, 0.0001f) : 0);
    float lineHeight = p.fontSize * p.lineSpacing;
    // A zero or negative line height skips truncation, which would otherwise divide by it.
    if (p.truncate && lineHeight > 0) {
        // Whole lines only, with a little slack for rounding in the layout.
        float fit = std::floor((rectSize.y + 0.01f) / lineHeight);
        // With a height of 50 and a line height of 14, 50.01 / 14 is 3.57, so three lines stay. A
        // height below one line keeps none, and the negative case is caught before the conversion
        // to an unsigned type.
        std::size_t keep = fit <= 0 ? 0 : static_cast<std::size_t>(fit);
        if (lines.size() > keep) lines.resize(keep);
    }
    float block = static_cast<float>(lines.size()) * lineHeight;
    int a = static_cast<int>(p.alignment);
    // Relies on the enumerators running row by row from the upper left: value 5 gives column 2 and
    // row 1, the right of the middle row.
    int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
    // Top edge of the whole block. For a height of 100 and a block of 28, the middle row starts at
    // 64 and ends at 36, leaving 36 on both sides; the lower row puts the block's bottom at 0.
    float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + block) * 0.5f : block;
    float dot = p.fontSize / BitmapFont::kDotsPerEm;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        float width = TextMetrics::LineWidth(line, p.fontSize);
        // Aligned line by line, so lines of different widths each get their own start. A centred
        // line wider than the rectangle starts at a negative x and overhangs both sides equally.
        float pen = column == 0 ? 0 : column == 1 ? (rectSize.x - width) * 0.5f : rectSize.x - width;
        float lineTop = top - static_cast<float>(i) * lineHeight;
        // At font size 24 a dot is 2 units: the glyph starts 4 below the line top and is 18 high,
        // leaving 2 beneath it. Larger line spacing therefore adds its room below the glyphs.
        float glyphTop = lineTop - 2 * dot;
        for (std::size_t k = 0; k < line.size();) {
            char32_t cp = DecodeOne(line, k);
            float advance = TextMetrics::Advance(cp, p.fontSize);
            // Blank characters place no box but still move the pen below, so the following glyphs
            // keep their distance.
            if (cp != ' ' && cp != '\t' && cp != '\r') {
                // Half a dot of side bearing per half-size cell; wide cells scale alike.
                float bearing = advance / (2 * (BitmapFont::kGlyphWidth + 1));
                float h = BitmapFont::kGlyphHeight * dot;
                out.push_back({cp, Rect(pen + bearing, glyphTop - h, advance - 2 * bearing, h)});
            }
            pen += advance;
        }
    }
    return out;
}

} // namespace engine
