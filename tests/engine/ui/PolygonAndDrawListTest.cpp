/*
 * Checks point-in-polygon tests and the draw list that the UI builds from its canvases. The
 * polygon part goes from bare points to a collider on a scaled and rotated object, then to pointer
 * hits through the event system. The draw list part sets up small canvases, calls
 * UIRenderer::BuildDrawList and reads back order, bounds, colours and vertices, building the list
 * again after a component changes. Expected positions are pixels on a 1080 x 1920 screen, so a
 * centred box sits at (540, 960).
 */
#include "UIFixture.h"

#include "engine/math/Polygon.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PolygonCollider2D.h"

namespace uitest {
namespace {

TEST(PolygonTest, EvenOddRuleWithEdgesInside) {
    // An L shape: the notch (1..2, 1..2) is outside.
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Points on an edge or a corner count as inside, including the notch's own corner (1, 1) and
    // its edge at (1, 1.5).
    struct Case {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{0.5f, 0.5f}, true}, {{1.5f, 0.5f}, true}, {{0.5f, 1.5f}, true}, {{1.5f, 1.5f}, false},
        {{2, 0.5f}, true},    {{0, 0}, true},       {{1, 1.5f}, true},    {{-0.1f, 1}, false},
        {{3, 0.5f}, false},   {{1, 1}, true},       {{0.5f, 2.01f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(PolygonContainsPoint(l, c.p), c.inside);
    }
    // Two points enclose no area, so the answer is false although (0.5, 0.5) lies on the segment
    // between them.
    EXPECT_FALSE(PolygonContainsPoint({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

// An invisible hit area shaped by a polygon collider, tested through the event camera at
// depth 0, as irregular buttons do.
class PolygonHitArea : public Graphic {
public:
    // Without a camera the screen pixel is used directly as the world position. An object with no
    // collider takes no hits.
    bool IsRaycastLocationValid(Vector2 sp, Camera* cam) const override {
        auto poly = GetComponent<PolygonCollider2D>();
        if (!poly) return false;
        Vector3 world = cam ? cam->ScreenToWorldPoint({sp.x, sp.y, 0}) : Vector3(sp.x, sp.y, 0);
        return poly->OverlapPoint({world.x, world.y});
    }

protected:
    void OnPopulateMesh(VertexHelper& vh) const override { vh.Clear(); }
};

class PolygonButtonTest : public UITest {};

TEST_F(PolygonButtonTest, ColliderFollowsTheTransformAndShapesHits) {
    auto es = MakeEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto go = MakeBox("Diamond", canvas, {200, 200}); // centred at (540, 960)
    auto poly = go->AddComponent<PolygonCollider2D>();
    // In local units the diamond is |x| + |y| <= 100. The offset (40, 40) sums to 80 and is
    // inside; (60, 60) sums to 120 and is outside until the scale of 2 raises the limit to 200.
    poly->points = {{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
    go->AddComponent<PolygonHitArea>();
    EXPECT_TRUE(poly->OverlapPoint({540 + 40, 960 + 40}));
    EXPECT_FALSE(poly->OverlapPoint({540 + 60, 960 + 60}));
    RT(go)->set_localScale({2, 2, 1});
    EXPECT_TRUE(poly->OverlapPoint({540 + 60, 960 + 60}));
    RT(go)->set_localRotation(Quaternion::Euler(0, 0, 45)); // the diamond becomes a square
    // The turned square reaches 200 / sqrt(2), about 141, on each axis, so 130 fits. Without the
    // rotation 130 + 130 = 260 would exceed 200.
    EXPECT_TRUE(poly->OverlapPoint({540 + 130, 960 + 130}));
    RT(go)->set_localScale({1, 1, 1});
    RT(go)->set_localRotation(Quaternion::identity());
    auto hits = es->RaycastAll({540 + 40, 960 + 40});
    ASSERT_EQ(hits.size(), 1u);
    // (90, 90) is within the 200 x 200 box but outside the diamond, so this miss shows that the
    // polygon decides and not the rectangle.
    EXPECT_TRUE(es->RaycastAll({540 + 90, 960 + 90}).empty());
    poly->set_enabled(false);
    EXPECT_FALSE(poly->OverlapPoint({540, 960}));
    // Nothing to draw for a hit area.
    EXPECT_TRUE(UIRenderer::BuildDrawList().empty());
}

class DrawListTest : public UITest {};

TEST_F(DrawListTest, BackToFrontInScreenPixelsWithGroupAlpha) {
    // Layers are listed back to front. Top is created first yet must be drawn last, so the order
    // has to come from the layers.
    SortingLayer::Define({"UILow", "UITop"});
    auto top = MakeCanvas("Top", "UITop");
    auto low = MakeCanvas("Low", "UILow");
    auto scaler = low->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({540, 960}); // the low canvas is scaled 2x
    auto bg = MakeRect("Bg", low, {0, 0}, {1, 1}, {0, 0});
    bg->AddComponent<Image>()->set_color({0, 0, 1, 1});
    auto label = MakeBox("Title", low, {100, 20}, {0, 100});
    auto text = label->AddComponent<Text>();
    text->set_text("<b>Go</b>");
    auto hiddenPanel = MakeBox("Hidden", top, {10, 10});
    hiddenPanel->AddComponent<CanvasGroup>()->set_alpha(0);
    hiddenPanel->AddComponent<Image>();
    auto faded = MakeBox("Faded", top, {100, 100});
    faded->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    auto raw = faded->AddComponent<RawImage>();
    auto cover = std::make_shared<Texture2D>(256, 256);
    cover->set_name("cover_default");
    raw->set_texture(cover);
    raw->set_uvRect({0, 0, 0.5f, 1});

    auto items = UIRenderer::BuildDrawList();
    // Bg, Title and Faded remain; the panel whose group alpha is 0 yields no item.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Bg");
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Image);
    ExpectRect(items[0].bounds, 0, 0, 1080, 1920);
    EXPECT_EQ(items[1].name, "Title");
    EXPECT_EQ(items[1].text, "Go");
    // At 2x the 100 x 20 box becomes 200 x 40 and its offset of 100 becomes 200, so its centre is
    // (540, 1160) and its lower left corner (440, 1140).
    ExpectRect(items[1].bounds, 440, 1140, 200, 40);
    EXPECT_EQ(items[2].name, "Faded");
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::RawImage);
    // The group's alpha ends up in the item's colour, while the material's colour stays white.
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
    EXPECT_EQ(items[2].texture->name(), "cover_default");
    EXPECT_FLOAT_EQ(items[2].uvRect.width, 0.5f);
    ASSERT_EQ(items[2].triangles.size(), 6u);
    EXPECT_FLOAT_EQ(items[2].triangles[0].position.x, 490);
    EXPECT_EQ(items[2].material->shader, "UI/Default");
    EXPECT_EQ(items[2].material->color(), Color::white());
}

// A vertical gradient as a mesh effect: bottom vertices red, top vertices blue.
class TwoTone : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // Positions here are local to the centred pivot, so 0 is the middle of the box; in the
        // draw list the same line is y 960.
        for (auto& v : stream) v.color = v.position.y > 0 ? Color32(0, 0, 255, 255) : Color32(255, 0, 0, 255);
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(DrawListTest, MeshEffectsEditTheGeometry) {
    auto canvas = MakeCanvas("Canvas");
    auto go = MakeBox("Bar", canvas, {100, 100});
    auto img = go->AddComponent<Image>();
    int dirty = img->verticesDirtyCount;
    go->AddComponent<TwoTone>();
    EXPECT_GT(img->verticesDirtyCount, dirty);
    auto items = UIRenderer::BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].triangles.size(), 6u);
    for (auto& v : items[0].triangles) EXPECT_EQ(v.color.b == 255, v.position.y > 960);
    // An outline draws four shifted copies behind the graphic.
    go->GetComponent<TwoTone>()->set_enabled(false);
    auto outline = go->AddComponent<Outline>();
    outline->effectDistance = {2, -2};
    items = UIRenderer::BuildDrawList();
    // Four copies and the original make 5 quads of 6 vertices. The original comes last, from index
    // 24, so that it covers the copies.
    ASSERT_EQ(items[0].triangles.size(), 30u);
    EXPECT_FLOAT_EQ(items[0].triangles[0].position.x, 490 + 2);
    EXPECT_EQ(items[0].triangles[0].color.a, 128);
    EXPECT_EQ(items[0].triangles[24].color, Color32(255, 255, 255, 255));
    outline->set_enabled(false);
    // A horizontal fill cuts the quad.
    img->set_type(Image::Type::Filled);
    img->set_fillMethod(Image::FillMethod::Horizontal);
    img->set_fillAmount(0.25f);
    items = UIRenderer::BuildDrawList();
    // A quarter of the 100 pixel width is kept: 490 + 25 = 515.
    EXPECT_FLOAT_EQ(items[0].triangles[2].position.x, 515);
}

} // namespace
} // namespace uitest
