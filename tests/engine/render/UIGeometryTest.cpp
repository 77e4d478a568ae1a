/*
 * Follows UI content from text layout to the vertices that are drawn: glyph atlas, LayoutText, the
 * mapping between screen and window, and BuildGeometry, which groups draw items into batches. The
 * expected numbers are worked out by hand, and most follow from two conventions. Screen y and
 * texture rows count upwards from the bottom, while window positions and vertex UVs count
 * downwards from the top. The last test builds a real scene and takes it through the draw list
 * into geometry.
 */
#include "../ui/UIFixture.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/UIGeometry.h"
#include "engine/ui/DrawList.h"

namespace uitest {
namespace {

// ---- the built-in font and its layout ----

TEST(BitmapFontTest, AtlasHoldsEveryGlyphDotForDot) {
    const TexturePtr& atlas = BitmapFont::Atlas();
    float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
    std::u32string chars;
    for (char32_t c = 0x20; c <= 0x7E; ++c) chars.push_back(c);
    chars += U"\u00e9\u65e5"; // no glyph of their own: the box
    for (char32_t c : chars) {
        SCOPED_TRACE(static_cast<int>(c));
        Rect uv = BitmapFont::AtlasUV(c);
        // yMax is the edge above the glyph, so the index of its top row is one less. Atlas rows
        // count upwards and Dot counts downwards, which is why the comparison below uses yTop - y.
        // Rounding removes the float error of the UVs.
        int x0 = static_cast<int>(std::lround(uv.x * w)), yTop = static_cast<int>(std::lround(uv.yMax() * h)) - 1;
        ASSERT_EQ(std::lround(uv.width * w), BitmapFont::kGlyphWidth);
        ASSERT_EQ(std::lround(uv.height * h), BitmapFont::kGlyphHeight);
        for (int y = 0; y < BitmapFont::kGlyphHeight; ++y)
            for (int x = 0; x < BitmapFont::kGlyphWidth; ++x)
                ASSERT_EQ(atlas->GetPixel(x0 + x, yTop - y).a > 0.5f, BitmapFont::Dot(c, x, y)) << x << "," << y;
        // The ring around the glyph stays clear so filtering never picks up a neighbour.
        for (int x = -1; x <= BitmapFont::kGlyphWidth; ++x) {
            // Checks the rows directly above and below the glyph; x runs from -1 to kGlyphWidth,
            // so the four corners are included.
            EXPECT_EQ(atlas->GetPixel(x0 + x, yTop + 1).a, 0.0f);
            EXPECT_EQ(atlas->GetPixel(x0 + x, yTop - BitmapFont::kGlyphHeight).a, 0.0f);
        }
    }
    EXPECT_TRUE(BitmapFont::HasGlyph('A'));
    EXPECT_FALSE(BitmapFont::HasGlyph(U'\u00e9'));
    EXPECT_TRUE(BitmapFont::Dot(U'\u00e9', 0, 0)); // box corner
    EXPECT_FALSE(BitmapFont::Dot(' ', 2, 3));
}

TEST(TextLayoutTest, GlyphCellsFollowTheTextMetric) {
    // 20 px font: a cell is 10 wide, a line 20 high, a dot 20/12.
    const float dot = 20.0f / 12.0f;
    TextLayoutParams p;
    p.fontSize = 20;
    auto glyphs = LayoutText("Hi y\u65e5\u00e9", {200, 40}, p);
    ASSERT_EQ(glyphs.size(), 5u); // the space places nothing
    // Left edges of the cells: H 0, i 10, the space 20 (places no glyph), y 30, the wide character
    // 40 to 60, and the last one 60.
    const float xs[] = {0, 10, 30, 40, 60}; // the wide character takes a full 20
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        float advance = i == 3 ? 20.0f : 10.0f;
        // The box leaves a twelfth of the advance free on each side. For the wide character that
        // is 40 + 20/12 = 41.67, with a width of 16.67.
        EXPECT_NEAR(glyphs[i].box.x, xs[i] + advance / 12, 1e-4f);
        EXPECT_NEAR(glyphs[i].box.width, advance * 10 / 12, 1e-4f);
        EXPECT_NEAR(glyphs[i].box.yMax(), 40 - 2 * dot, 1e-4f); // upper aligned: two dots below the top
        EXPECT_NEAR(glyphs[i].box.height, 9 * dot, 1e-4f);
    }
    EXPECT_EQ(glyphs[3].codepoint, U'\u65e5');
    // The last cell ends where the measured line does.
    float measured = TextMetrics::PreferredSize("Hi y\u65e5\u00e9", 20, 1, 0).x;
    // Adding the free twelfth on the right gives the end of the cell: 69.17 + 0.83 = 70.
    EXPECT_NEAR(glyphs.back().box.xMax() + 10.0f / 12, measured, 1e-4f);
}

TEST(TextLayoutTest, AlignmentWrapAndTruncation) {
    // "abcd efgh" is 90 wide at 20 px: it fits a 100-wide box on one line.
    struct Case {
        TextAnchor anchor;
        // The 10 units left over in the width are split by the anchor into 0, 5 or 10 on the left.
        // The line is 20 high, so its top lies at 100, at 50 + 10 = 60 or at 20.
        float cellLeft, lineTop;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 100},   {TextAnchor::UpperCenter, 5, 100}, {TextAnchor::UpperRight, 10, 100},
        {TextAnchor::MiddleLeft, 0, 60},   {TextAnchor::MiddleCenter, 5, 60}, {TextAnchor::LowerRight, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLayoutParams p;
        p.fontSize = 20;
        p.alignment = c.anchor;
        auto glyphs = LayoutText("abcd efgh", {100, 100}, p);
        ASSERT_EQ(glyphs.size(), 8u);
        // Takes off the free twelfth on the left, and below adds the two dots above the glyph, to
        // get from the box back to the cell.
        EXPECT_NEAR(glyphs[0].box.x - 10.0f / 12, c.cellLeft, 1e-3f);
        EXPECT_NEAR(glyphs[0].box.yMax() + 2 * 20.0f / 12, c.lineTop, 1e-3f);
    }
    TextLayoutParams p;
    p.fontSize = 20;
    // "abcd" takes 40 of the 60 units and the whole text needs 90, so the line breaks at the
    // space, which places no glyph on either line.
    auto wrapped = LayoutText("abcd efgh", {60, 100}, p);
    ASSERT_EQ(wrapped.size(), 8u);
    EXPECT_NEAR(wrapped[4].box.x, wrapped[0].box.x, 1e-4f);             // "efgh" starts the second line
    EXPECT_NEAR(wrapped[0].box.y - wrapped[4].box.y, 20, 1e-4f);
    p.lineSpacing = 1.5f;
    auto spaced = LayoutText("abcd efgh", {60, 100}, p);
    EXPECT_NEAR(spaced[0].box.y - spaced[4].box.y, 30, 1e-4f);
    p.lineSpacing = 1;
    // Two lines need 40 units of height and the box has 39. A line that does not fit completely is
    // dropped as a whole.
    EXPECT_EQ(LayoutText("abcd efgh", {60, 39}, p).size(), 4u); // the second line does not fit
    p.truncate = false;
    EXPECT_EQ(LayoutText("abcd efgh", {60, 39}, p).size(), 8u);
    // Truncation is still off here, so all the text stays on one line and runs past the right edge
    // of the box.
    p.wrap = false;
    auto oneLine = LayoutText("abcd efgh", {60, 39}, p);
    EXPECT_NEAR(oneLine[4].box.y, oneLine[0].box.y, 1e-4f);
    EXPECT_TRUE(LayoutText("a\nb", {60, 100}, p).size() == 2u);
}

// ---- window mapping ----

TEST(WindowViewTest, FitsCentresAndMapsInputBack) {
    // Half size in both directions with y turned over: window (270, 240) is screen (540, (960 -
    // 240) * 2) = (540, 1440).
    WindowView half = WindowView::Fit(540, 960, 1080, 1920);
    EXPECT_FLOAT_EQ(half.scale, 0.5f);
    ExpectV2(half.ScreenToWindow({0, 0}), 0, 960);
    ExpectV2(half.ScreenToWindow({1080, 1920}), 540, 0);
    ExpectV2(half.WindowToScreen({270, 240}), 540, 1440);
    // A wider window shows bars left and right; input in the picture maps back exactly.
    WindowView wide = WindowView::Fit(1000, 960, 1080, 1920);
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_FLOAT_EQ(wide.offsetX, 230);
    EXPECT_FLOAT_EQ(wide.offsetY, 0);
    for (Vector2 s : {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{123.5f, 1700}}) ExpectV2(wide.WindowToScreen(wide.ScreenToWindow(s)), s.x, s.y, 1e-3f);
    ExpectV2(wide.WindowToScreen({230, 960}), 0, 0);
    // Here the width limits the scale, and the bars of (1200 - 960) / 2 = 120 are above and below.
    // Window (540, 120) is the top right corner of the picture.
    WindowView tall = WindowView::Fit(540, 1200, 1080, 1920);
    EXPECT_FLOAT_EQ(tall.offsetY, 120);
    ExpectV2(tall.WindowToScreen({540, 120}), 1080, 1920);

    struct Case {
        int w, h;
        // The window takes at most 0.9 of the display height and at most half the reference size:
        // 1080 gives 0.506 and is held at 0.5, 768 gives 0.36. An unknown display of 0 x 0 gets
        // 0.5.
        float scale;
    } cases[] = {{3840, 2160, 0.5f}, {1920, 1080, 0.5f}, {1366, 768, 0.9f * 768 / 1920}, {0, 0, 0.5f}, {800, 600, 0.9f * 600 / 1920}};
    for (const auto& c : cases) EXPECT_NEAR(DefaultWindowScale(c.w, c.h, 1080, 1920), c.scale, 1e-5f) << c.w << "x" << c.h;
}

// ---- draw items to geometry ----

UIDrawItem Quad(Rect r, Color32 c) {
    // Starts every item as an untextured rectangle with a white tint and no clip set; the tests
    // then change only the fields they are about.
    UIDrawItem item;
    item.kind = UIDrawItem::Kind::Rect;
    item.tint = Color::white();
    item.color = c;
    item.rectSize = r.size();
    // Corners go bottom left, top left, top right, bottom right. The positions in p and the UVs
    // below use the same order and have to stay in step with it.
    item.corners = {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}};
    Vector3 p[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Two triangles that share the diagonal. In the list of six, vertex 0 is therefore the bottom
    // left corner and vertex 2 the top right, which the tests below rely on.
    for (int i : {0, 1, 2, 2, 3, 0}) item.triangles.push_back({p[i], c, uv[i]});
    return item;
}

TEST(UIGeometryTest, ShapesAndImagesInWindowPixelsWithTintAndUVs) {
    WindowView view = WindowView::Fit(540, 960, 1080, 1920);
    UIDrawItem shape = Quad({100, 200, 400, 600}, {255, 0, 0, 255});
    // The tint multiplies the vertex colour: alpha 255 * 0.5 = 127.5 is rounded to 128, and green
    // stays 0.
    shape.tint = Color(1, 0.5f, 1, 0.5f);
    auto tex = std::make_shared<Texture2D>(4, 2);
    UIDrawItem image = Quad({0, 0, 1080, 1920}, {255, 255, 255, 255});
    image.kind = UIDrawItem::Kind::Image;
    image.sprite = Sprite::Create(tex, Rect(2, 0, 2, 1)); // the bottom-right quarter
    UIDrawItem raw = Quad({0, 0, 10, 10}, {255, 255, 255, 255});
    raw.kind = UIDrawItem::Kind::RawImage;
    raw.texture = tex;
    UIDrawItem noSprite = Quad({0, 0, 10, 10}, {0, 0, 255, 255});
    noSprite.kind = UIDrawItem::Kind::Image;

    auto batches = BuildGeometry({shape, image, raw, noSprite}, view);
    // The last item has no texture, like the first, but it must be drawn on top of the textured
    // ones, so it gets a batch of its own.
    ASSERT_EQ(batches.size(), 3u); // the image and the raw image share the texture
    EXPECT_EQ(batches[0].texture, nullptr);
    ASSERT_EQ(batches[0].vertices.size(), 6u);
    ExpectV2(batches[0].vertices[0].position, 50, 960 - 100); // screen (100, 200)
    ExpectV2(batches[0].vertices[2].position, 250, 960 - 400); // screen (500, 800)
    EXPECT_EQ(batches[0].vertices[0].color, Color32(255, 0, 0, 128));

    EXPECT_EQ(batches[1].texture, tex);
    ASSERT_EQ(batches[1].vertices.size(), 12u);
    // The sprite's bottom-left corner is texture UV (0.5, 0), top-left origin (0.5, 1).
    ExpectV2(batches[1].vertices[0].uv, 0.5f, 1);
    // The sprite's top right corner is (1, 0.5) counted from the bottom, and 1 - 0.5 is again 0.5
    // from the top.
    ExpectV2(batches[1].vertices[2].uv, 1, 0.5f);
    // The raw image's vertices follow the sprite's six in the shared batch, so its corners are
    // found at 6 and 8.
    ExpectV2(batches[1].vertices[6].uv, 0, 1); // the raw image takes the whole texture
    ExpectV2(batches[1].vertices[8].uv, 1, 0);
    EXPECT_EQ(batches[2].texture, nullptr);
    EXPECT_EQ(batches[2].vertices[0].color, Color32(0, 0, 255, 255));
}

TEST(UIGeometryTest, ClipsBatchesAndMaskedAwayItems) {
    WindowView view = WindowView::Fit(540, 960, 1080, 1920);
    UIDrawItem a = Quad({0, 0, 100, 100}, {255, 255, 255, 255});
    a.clip = Rect(100, 200, 400, 600);
    UIDrawItem b = a;
    UIDrawItem c = Quad({0, 0, 100, 100}, {255, 255, 255, 255});
    UIDrawItem hidden = a;
    // A clip of zero width lets nothing through, so the item adds no vertices.
    hidden.clip = Rect(100, 200, 0, 600);
    UIDrawItem emptyTexture = Quad({0, 0, 100, 100}, {255, 255, 255, 255});
    emptyTexture.kind = UIDrawItem::Kind::RawImage;
    // A texture without pixels cannot be drawn, so this item is left out as well and does not
    // start a batch.
    emptyTexture.texture = std::make_shared<Texture2D>();
    auto batches = BuildGeometry({a, b, hidden, emptyTexture, c}, view);
    ASSERT_EQ(batches.size(), 2u);
    // Two quads with the same clip and no texture share the first batch; the unclipped one has to
    // start another.
    EXPECT_EQ(batches[0].vertices.size(), 12u);
    ASSERT_TRUE(batches[0].clip.has_value());
    // The clip's top edge is screen y 800, which is window y 960 - 400 = 560; 400 x 600 becomes
    // 200 x 300.
    ExpectRect(*batches[0].clip, 50, 960 - 400, 200, 300);
    EXPECT_FALSE(batches[1].clip.has_value());
}

TEST(UIGeometryTest, TextBecomesGlyphQuadsThroughTheRectCorners) {
    WindowView view = WindowView::Fit(1080, 1920, 1080, 1920);
    // A 100 x 20 text rectangle shown twice as large at (200, 300).
    UIDrawItem text = Quad({200, 300, 200, 40}, {255, 255, 255, 255});
    text.kind = UIDrawItem::Kind::Text;
    // Text is laid out in this 100 x 20 space and then stretched onto the corners, which span 200
    // x 40, so every distance doubles.
    text.rectSize = {100, 20};
    text.text = "A b";
    text.fontSize = 20;
    text.color = Color(0, 1, 0, 0.5f);
    auto batches = BuildGeometry({text}, view);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, BitmapFont::Atlas());
    ASSERT_EQ(batches[0].vertices.size(), 12u);
    // One dot of a 20 px font in window pixels, with the factor 2 of the enlarged rectangle: 3.33.
    const float dot = 20.0f / 12 * 2;
    const GeometryVertex& bl = batches[0].vertices[0];
    // The free twelfth of the 10 wide cell is half a dot. The glyph's lower edge lies eleven dots
    // below the top at 340: two free ones and nine of glyph height.
    ExpectV2(bl.position, 200 + dot / 2, 1920 - (340 - 2 * dot - 9 * dot), 1e-3f);
    EXPECT_EQ(bl.color, Color32(0, 255, 0, 128));
    Rect uv = BitmapFont::AtlasUV('A');
    ExpectV2(bl.uv, uv.xMin(), 1 - uv.yMin());
    // "b" is in the third cell, which starts at 20 in the text's own space and so 40 further right
    // on screen.
    ExpectV2(batches[0].vertices[6].position, 200 + 40 + dot / 2, bl.position.y, 1e-3f); // 'b' after the space
}

class UIGeometryScene : public UITest {};

TEST_F(UIGeometryScene, DrawListCarriesWhatTheGeometryNeeds) {
    auto canvas = MakeCanvas("Canvas");
    auto panel = MakeBox("Panel", canvas, {200, 100});
    auto img = panel->AddComponent<Image>();
    img->set_color(Color(1, 0, 0, 1));
    img->canvasRenderer().SetColor(Color(1, 1, 1, 0.5f));
    panel->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    auto label = MakeBox("Label", canvas, {300, 50});
    auto text = label->AddComponent<Text>();
    text->set_text("<b>OK</b>");
    text->set_fontSize(40);
    text->set_alignment(TextAnchor::MiddleCenter);
    text->set_lineSpacing(1.25f);
    text->set_horizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;

    auto items = UIRenderer::BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    // The renderer's 0.5 times the group's 0.5. The image's own colour stays apart from the tint
    // until the geometry is built, where 255 * 0.25 = 63.75 becomes 64.
    EXPECT_FLOAT_EQ(items[0].tint.a, 0.25f);
    ExpectV2(items[0].rectSize, 200, 100);
    EXPECT_FLOAT_EQ(items[1].lineSpacing, 1.25f);
    EXPECT_FALSE(items[1].wrap);
    EXPECT_FALSE(items[1].truncate);

    auto batches = BuildGeometry(items, WindowView::Fit(540, 960, 1080, 1920));
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertices[0].color, Color32(255, 0, 0, 64));
    // The two 20 wide cells are centred on 540 and start at 520. The line is 40 * 1.25 = 50 high
    // with its top at 985, and the glyph ends eleven dots of 40/12 below that, at 948.33, which is
    // window y 485.83.
    ASSERT_EQ(batches[1].vertices.size(), 12u); // "OK", tags not drawn
    // The box is 300 x 50 around (540, 960); its one 50-high line fills it.
    ExpectV2(batches[1].vertices[0].position, (520 + 20.0f / 12) * 0.5f, (1920 - (985 - 11 * 40.0f / 12)) * 0.5f, 1e-3f);
}

} // namespace
} // namespace uitest
