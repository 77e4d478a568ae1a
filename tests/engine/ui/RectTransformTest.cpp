/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle and a local position, and back again when one of the results is written. Most tests
 * hang a child on a 400 x 300 parent at the origin, change one value through a setter or helper,
 * and compare the others with figures worked out by hand. Y points up, so offsets down from a top
 * anchor are negative.
 */
#include "UIFixture.h"

namespace uitest {
namespace {

class RectTransformTest : public UITest {
protected:
    Ref<GameObject> parent;
    void SetUp() override {
        UITest::SetUp();
        // A 400 x 300 parent with a centred pivot: its rect is (-200, -150, 400, 300).
        parent = MakeBox("Parent", nullptr, {400, 300});
    }
};

// One row of inputs and the values they must give. Size is the anchor span times the parent's size
// plus sizeDelta, and rect starts at minus pivot times size. localPosition is the anchor point,
// taken at the pivot's fraction of the span, plus anchoredPosition. offsetMin is anchoredPosition
// - pivot * sizeDelta, and offsetMax is offsetMin + sizeDelta.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;
    Vector2 localPosition, offsetMin, offsetMax;
};

TEST_F(RectTransformTest, WorkedExamplesOfTheAnchorPivotAndOffsetRules) {
    // Take "top strip": the width is 400 - 40 = 360 and the height 0 + 60, so with pivot (0.5, 1)
    // the rect starts at (-180, -60). The anchor point is (0, 150), which puts localPosition at
    // (0, 140).
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -130, 380, 260}, {0, 0}, {10, 20}, {-10, -20}},
        {"top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, -50, 100, 50}, {-190, 130}, {10, -70}, {110, -20}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 60}, {0, -10}, {-180, -60, 360, 60}, {0, 140}, {20, -70}, {-20, -10}},
        {"partial", {0.25f, 0.2f}, {0.75f, 0.6f}, {0, 0}, {0, 0}, {5, 5}, {0, 0, 200, 120}, {-95, -85}, {5, 5}, {5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
        RectTransform* rt = RT(child);
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectV2(Vector2(rt->localPosition()), c.localPosition.x, c.localPosition.y);
        ExpectV2(rt->anchoredPosition(), c.anchoredPosition.x, c.anchoredPosition.y);
        ExpectV2(rt->offsetMin(), c.offsetMin.x, c.offsetMin.y);
        ExpectV2(rt->offsetMax(), c.offsetMax.x, c.offsetMax.y);
    }
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentPose) {
    RT(parent)->set_position({1000, 500, 0});
    RT(parent)->set_localScale({2, 2, 1});
    auto child = MakeBox("Child", parent, {100, 50}, {10, 20});
    auto w = RT(child)->GetWorldCorners();
    // The child's centre is (1000 + 2 * 10, 500 + 2 * 20) = (1020, 540) with half sizes 100 and
    // 50. Corners run bottom left, top left, top right, bottom right.
    ExpectV3(w[0], 920, 490, 0);
    ExpectV3(w[1], 920, 590, 0);
    ExpectV3(w[2], 1120, 590, 0);
    ExpectV3(w[3], 1120, 490, 0);
    auto l = RT(child)->GetLocalCorners();
    ExpectV3(l[0], -50, -25, 0);
    ExpectV3(l[2], 50, 25, 0);
}

TEST_F(RectTransformTest, SizeAndEdgeHelpers) {
    auto stretched = MakeRect("S", parent, {0, 0}, {1, 1}, {-20, -40});
    RT(stretched)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors already span 400, so a width of 100 needs a delta of -300. The other axis keeps
    // its -40.
    ExpectV2(RT(stretched)->sizeDelta(), -300, -40);
    EXPECT_FLOAT_EQ(RT(stretched)->rect().width, 100);

    auto top = MakeBox("Top", parent, {10, 10});
    RT(top)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    RT(top)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 80);
    ExpectV2(RT(top)->anchorMin(), 0, 1);
    ExpectV2(RT(top)->anchorMax(), 0, 1);
    // The pivot is centred, so each position is the inset plus half the size: 20 + 40 = 60 from
    // the left and -(10 + 25) = -35 from the top. Each call sets one axis and leaves the other
    // alone.
    ExpectV2(RT(top)->anchoredPosition(), 60, -35);
    // Top edge 10 below the parent's (150), left edge 20 right of the parent's (-200).
    auto w = RT(top)->GetWorldCorners();
    ExpectV3(w[1], -180, 140, 0);
    ExpectV3(w[3], -100, 90, 0);

    auto right = MakeBox("Right", parent, {10, 10});
    RT(right)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 30);
    EXPECT_NEAR(RT(right)->GetWorldCorners()[2].x, 195, 1e-4f);
}

TEST_F(RectTransformTest, OffsetSettersMoveOneEdgeOnly) {
    auto c = MakeBox("C", parent, {100, 50}, {10, 20});
    RT(c)->set_offsetMin({0, 0});
    // offsetMax starts at (10 + 50, 20 + 25) = (60, 45) and must stay there, so the size becomes
    // (60, 45) and the centred pivot moves to half of that.
    ExpectV2(RT(c)->sizeDelta(), 60, 45);
    ExpectV2(RT(c)->anchoredPosition(), 30, 22.5f);
    ExpectV2(RT(c)->offsetMax(), 60, 45);
    RT(c)->set_offsetMax({100, 100});
    ExpectV2(RT(c)->offsetMin(), 0, 0);
    ExpectV2(RT(c)->sizeDelta(), 100, 100);
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentChanges) {
    auto stretched = MakeRect("S", parent, {0, 0}, {1, 1}, {-20, -40});
    auto corner = MakeRect("C", parent, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, 1});
    auto grandchild = MakeRect("G", stretched, {1, 1}, {1, 1}, {10, 10}, {-5, -5});
    RT(parent)->set_sizeDelta({600, 300});
    EXPECT_FLOAT_EQ(RT(stretched)->rect().width, 580);
    ExpectV2(RT(corner)->anchoredPosition(), 10, -20);
    // The parent's left edge moves from -200 to -300, and the corner child goes with it: -300 + 10
    // = -290.
    ExpectV2(Vector2(RT(corner)->localPosition()), -290, 130);
    // The grandchild follows the stretched child's top-right corner (290, 130).
    ExpectV2(Vector2(RT(grandchild)->localPosition()), 285, 125);
    RT(parent)->set_pivot({0, 0}); // the parent's rect now starts at its origin
    // The parent's top left corner is now (0, 300), which gives (0 + 10, 300 - 20).
    ExpectV2(Vector2(RT(corner)->localPosition()), 10, 280);
}

TEST_F(RectTransformTest, DirectPositionWritesMoveTheAnchoredPosition) {
    auto c = MakeRect("C", parent, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, 1});
    RT(c)->set_localPosition({-100, 100, 7});
    // The anchor point is the parent's top left corner (-200, 150), so the difference is (100,
    // -50). Z has no anchor and passes straight through.
    ExpectV2(RT(c)->anchoredPosition(), 100, -50);
    EXPECT_FLOAT_EQ(RT(c)->anchoredPosition3D().z, 7);
    // Re-parenting keeps the world position; the anchored position follows the new parent.
    auto other = MakeBox("Other", nullptr, {200, 200}, {1000, 0});
    Vector3 world = RT(c)->position();
    RT(c)->SetParent(other->transform(), true);
    ExpectV3(RT(c)->position(), world.x, world.y, world.z);
    // The new parent's top left corner is at world (1000 - 100, 100), and the anchored position is
    // measured from there.
    ExpectV2(RT(c)->anchoredPosition(), world.x - 1000 + 100, world.y - 100);
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsThePose) {
    auto go = GameObject::Create("Plain");
    go->transformPtr()->SetParent(parent->transform(), false);
    go->transformPtr()->set_localPosition({30, 40, 0});
    // Adding a RectTransform takes the place of the plain transform, which must not lose the
    // parent or the local position.
    auto rt = go->AddComponent<RectTransform>();
    ExpectV2(rt->anchoredPosition(), 30, 40); // centred anchors on a centred parent
    rt->set_anchoredPosition({1, 2});
    ExpectV2(Vector2(rt->localPosition()), 1, 2);
}

} // namespace
} // namespace uitest
