#include "UIFixture.h"

#include "engine/ui/Layout.h"

namespace uitest {
namespace {

class LayoutTest : public UITest {
protected:
    Ref<GameObject> canvas;
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name, float prefW, float prefH) {
        auto go = MakeBox(name, parent, {1, 1});
        auto le = go->AddComponent<LayoutElement>();
        le->set_preferredWidth(prefW);
        le->set_preferredHeight(prefH);
        return go;
    }
    static void Frame() { Player::Step(1.0f / 60.0f); }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPreferredSizeAlignmentAndExpansion) {
    auto row = MakeBox("Row", canvas, {400, 100});
    auto h = row->AddComponent<HorizontalLayoutGroup>();
    h->set_padding({10, 10, 5, 5});
    h->set_spacing(10);
    h->set_childAlignment(TextAnchor::MiddleCenter);
    h->set_childForceExpandWidth(false);
    h->set_childForceExpandHeight(false);
    Ref<GameObject> kids[] = {Child(row, "A", 50, 30), Child(row, "B", 80, 30), Child(row, "C", 60, 30)};
    Frame();
    const float x[] = {120, 195, 275}, w[] = {50, 80, 60};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectV2(RT(kids[i])->anchoredPosition(), x[i], -50);
        ExpectV2(RT(kids[i])->sizeDelta(), w[i], 30);
        ExpectV2(RT(kids[i])->anchorMin(), 0, 1);
    }
    EXPECT_FLOAT_EQ(h->preferredWidth(), 230);
    EXPECT_FLOAT_EQ(h->preferredHeight(), 40);

    // Expanding shares the surplus 170 equally; the row then fills the padding box exactly.
    h->set_childForceExpandWidth(true);
    Frame();
    auto corners = RT(kids[2])->GetWorldCorners();
    auto rowCorners = RT(row)->GetWorldCorners();
    EXPECT_NEAR(corners[2].x, rowCorners[2].x - 10, 1e-3f);
    EXPECT_NEAR(RT(kids[0])->sizeDelta().x, 50 + 170.0f / 3, 1e-3f);
    EXPECT_NEAR(RT(kids[0])->anchoredPosition().x, 10 + (50 + 170.0f / 3) / 2, 1e-3f);

    // Reversed, the first child ends up on the right.
    h->set_reverseArrangement(true);
    Frame();
    EXPECT_GT(RT(kids[0])->anchoredPosition().x, RT(kids[2])->anchoredPosition().x);
}

TEST_F(LayoutTest, VerticalGroupWithContentSizeFitterFollowsTextAndChildren) {
    auto view = MakeBox("View", canvas, {400, 300});
    auto content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto v = content->AddComponent<VerticalLayoutGroup>();
    v->set_padding({0, 0, 10, 10});
    v->set_spacing(5);
    v->set_childForceExpandHeight(false);
    auto fit = content->AddComponent<ContentSizeFitter>();
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Ref<Text>> texts;
    for (const char* s : {"a", "bb\ncc", "ccc"}) {
        auto go = MakeBox(s, content, {10, 10});
        auto t = go->AddComponent<Text>();
        t->set_fontSize(20);
        t->set_text(s);
        texts.push_back(t);
    }
    Frame();
    EXPECT_FLOAT_EQ(RT(content)->rect().height, 110);
    EXPECT_FLOAT_EQ(RT(content)->rect().width, 400);
    const float y[] = {-20, -55, -90};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectV2(RT(texts[i]->gameObject())->anchoredPosition(), 200, y[i]);
        EXPECT_FLOAT_EQ(RT(texts[i]->gameObject())->rect().width, 400);
    }
    // A text change and a new child mark the layout dirty; the next frame rebuilds it.
    texts[0]->set_text("x\ny\nz");
    auto extra = MakeBox("extra", content, {10, 10});
    extra->AddComponent<Text>()->set_fontSize(20);
    extra->GetComponent<Text>()->set_text("d");
    Frame();
    EXPECT_FLOAT_EQ(RT(content)->rect().height, 110 + 40 + 25);
    // Deactivating a child is noticed too.
    extra->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(RT(content)->rect().height, 150);
}

TEST_F(LayoutTest, GridPlacesCellsFromTheStartCorner) {
    auto box = MakeBox("Grid", canvas, {250, 300});
    auto g = box->AddComponent<GridLayoutGroup>();
    g->set_padding({10, 10, 10, 10});
    g->set_cellSize({100, 50});
    g->set_spacing({10, 5});
    g->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->set_constraintCount(2);
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(MakeBox("C" + std::to_string(i), box, {1, 1}));
    struct Case {
        GridLayoutGroup::Corner corner;
        TextAnchor align;
        Vector2 first, last; // anchored positions of children 0 and 4
    } cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, TextAnchor::UpperLeft, {60, -35}, {60, -145}},
        {GridLayoutGroup::Corner::UpperLeft, TextAnchor::MiddleCenter, {70, -95}, {70, -205}},
        {GridLayoutGroup::Corner::LowerRight, TextAnchor::UpperLeft, {170, -145}, {170, -35}},
    };
    for (const auto& c : cases) {
        g->set_startCorner(c.corner);
        g->set_childAlignment(c.align);
        LayoutRebuilder::ForceRebuildLayoutImmediate(Ref<RectTransform>(RT(box)));
        ExpectV2(RT(kids[0])->anchoredPosition(), c.first.x, c.first.y);
        ExpectV2(RT(kids[4])->anchoredPosition(), c.last.x, c.last.y);
        ExpectV2(RT(kids[3])->sizeDelta(), 100, 50);
    }
    EXPECT_FLOAT_EQ(g->preferredHeight(), 180);
    EXPECT_FLOAT_EQ(g->preferredWidth(), 230);
}

// A grid that counts its placement passes, as a gliding grid would.
class CountingGrid : public GridLayoutGroup {
public:
    int passes = 0;
    void SetLayoutVertical() override {
        ++passes;
        GridLayoutGroup::SetLayoutVertical();
    }
};

TEST_F(LayoutTest, PlacementRunsOnlyWhenSomethingChanged) {
    auto box = MakeBox("Grid", canvas, {250, 300});
    auto g = box->AddComponent<CountingGrid>();
    MakeBox("A", box, {1, 1});
    Frame();
    EXPECT_EQ(g->passes, 1);
    Frame();
    Frame();
    EXPECT_EQ(g->passes, 1);
    MakeBox("B", box, {1, 1});
    Frame();
    EXPECT_EQ(g->passes, 2);
    RT(box)->set_sizeDelta({300, 300});
    Frame();
    EXPECT_EQ(g->passes, 3);
    g->set_cellSize({10, 10});
    Frame();
    EXPECT_EQ(g->passes, 4);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto col = MakeBox("Col", canvas, {100, 300});
    auto v = col->AddComponent<VerticalLayoutGroup>();
    v->set_childForceExpandHeight(false);
    auto a = Child(col, "A", 10, 40);
    auto skip = Child(col, "Skip", 10, 40);
    skip->GetComponent<LayoutElement>()->set_ignoreLayout(true);
    RT(skip)->set_anchoredPosition({7, 7});
    auto off = Child(col, "Off", 10, 40);
    off->SetActive(false);
    auto b = Child(col, "B", 10, 40);
    Frame();
    ExpectV2(RT(a)->anchoredPosition(), 50, -20);
    ExpectV2(RT(b)->anchoredPosition(), 50, -60);
    ExpectV2(RT(skip)->anchoredPosition(), 7, 7);
    EXPECT_FLOAT_EQ(v->preferredHeight(), 80);
}

TEST_F(LayoutTest, TextAndLabelMeasureDeterministically) {
    auto go = MakeBox("T", canvas, {100, 100});
    auto t = go->AddComponent<Text>();
    t->set_fontSize(20);
    t->set_text("Hello");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 50);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
    t->set_text("one two three four"); // 180 wide, wraps at 100 to "one two" / "three four"
    EXPECT_FLOAT_EQ(t->preferredWidth(), 180);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
    t->set_text("abcdefghijklmno"); // one word wider than the box breaks between characters
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
    t->set_horizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
    t->set_text("\xE4\xBD\xA0\xE5\xA5\xBD!"); // two wide characters and one narrow
    EXPECT_FLOAT_EQ(t->preferredWidth(), 50);

    auto lgo = MakeBox("L", canvas, {100, 100});
    auto label = lgo->AddComponent<Label>();
    label->set_fontSize(10);
    label->set_text("<color=#ff0000>12</color><size=20>34</size> a<b");
    EXPECT_EQ(label->visibleText(), "1234 a<b");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40);
    ExpectV2(label->GetPreferredValues("<b>abcd</b>"), 20, 10);
    label->set_richText(false);
    EXPECT_FLOAT_EQ(label->preferredWidth(), 235);
}

TEST_F(LayoutTest, ImageNativeAndPreferredSizes) {
    auto go = MakeRect("I", canvas, {0, 0}, {1, 1}, {0, 0});
    auto img = go->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture2D>(64, 32);
    sprite->rect = Rect(0, 0, 64, 32);
    sprite->border = {4, 5, 6, 7};
    img->set_sprite(sprite);
    EXPECT_FLOAT_EQ(img->preferredWidth(), 64);
    img->set_type(Image::Type::Sliced);
    EXPECT_FLOAT_EQ(img->preferredWidth(), 10);
    EXPECT_FLOAT_EQ(img->preferredHeight(), 12);
    img->SetNativeSize();
    ExpectV2(RT(go)->sizeDelta(), 64, 32);
    EXPECT_EQ(RT(go)->anchorMax(), RT(go)->anchorMin());
    img->set_fillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->set_fillAmount(-1);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}

} // namespace
} // namespace uitest
