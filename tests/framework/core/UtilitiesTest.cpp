/*
 * Checks text parsing, angle and triangle geometry, point scaling, re-bindable callbacks and the
 * straightening of animation curves. Expected values are small enough to work out by hand, and the
 * cases lean on borders such as blank text, range ends, triangle edges and curves with one key or
 * none.
 */
#include "framework/core/ActionHandler.h"
#include "framework/core/StaticUtlis.h"
#include "framework/core/StringExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace game;
using engine::Vector2;
using engine::Vector3;

TEST(StringExtension, ParsesFlagsNumbersAndArrays) {
    EXPECT_TRUE(StringExtension::ToBool("1"));
    // Only the exact text "1" counts as true. Surrounding blanks are not trimmed here, unlike in
    // the integer parser below.
    for (const char* t : {"0", "true", "1 ", "", "11"}) EXPECT_FALSE(StringExtension::ToBool(t)) << t;

    EXPECT_EQ(StringExtension::ToInt(" -42 "), -42);
    EXPECT_EQ(StringExtension::ToInt("+7"), 7);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("-2.5e1"), -25.0f);

    for (const char* bad : {"", "1.5", "12a", "--1", "1 2"}) {
        EXPECT_THROW(StringExtension::ToInt(bad), std::invalid_argument) << bad;
    }
    // This is 2^31, one above the largest 32-bit value. Well-formed text that does not fit raises
    // a different exception type than malformed text.
    EXPECT_THROW(StringExtension::ToInt("2147483648"), std::out_of_range);
    EXPECT_THROW(StringExtension::ToFloat("1,5"), std::invalid_argument); // never the device locale

    // Blank input as a whole means no elements. An empty element between separators is another
    // matter: it reads as false in a bool array but throws in the numeric ones.
    EXPECT_TRUE(StringExtension::ToIntArray("", ',').empty());
    EXPECT_TRUE(StringExtension::ToFloatArray("  \t", ',').empty());
    EXPECT_EQ(StringExtension::ToIntArray("1,2,-3", ','), (std::vector<int32_t>{1, 2, -3}));
    EXPECT_EQ(StringExtension::ToFloatArray("0.5|2", '|'), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(StringExtension::ToBoolArray("1,0,,1", ','), (std::vector<bool>{true, false, false, true}));
    EXPECT_THROW(StringExtension::ToIntArray("1,,2", ','), std::invalid_argument);
    EXPECT_THROW(StringExtension::ToFloatArray("1,", ','), std::invalid_argument);
}

TEST(StaticUtlis, AnglesWrapIntoTheirRanges) {
    struct Case { float in, to180, to360; };
    // The first range keeps both ends, so 180 and -180 stay as they are. The second includes 0 but
    // not 360, which becomes 0. For example, -190 + 360 = 170 and 725 - 720 = 5.
    const Case cases[] = {
        {190, -170, 190}, {-190, 170, 170}, {-30, -30, 330}, {180, 180, 180},
        {-180, -180, 180}, {360, 0, 0}, {725, 5, 5}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(StaticUtlis::AngleTo180(c.in), c.to180) << c.in;
        EXPECT_FLOAT_EQ(StaticUtlis::AngleTo360(c.in), c.to360) << c.in;
    }
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({1, 0}, {0, 1}), -90.0f); // cross z > 0 gives negative
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({0, 1}, {1, 0}), 90.0f);
    // A zero vector has no direction, so the result is defined as 0 and not left to a division by
    // zero length.
    EXPECT_EQ(StaticUtlis::Vector2Angle({0, 0}, {1, 0}), 0.0f);
    // The cross product of the first two vectors is (0, -1, 0), opposite to the third, and the
    // angle comes out negative; the sign rule is thus the reverse of the 2D one.
    EXPECT_FLOAT_EQ(StaticUtlis::Vector3Angle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f);
    float r = 0;
    EXPECT_TRUE(StaticUtlis::TryPow(2, 10, r));
    EXPECT_EQ(r, 1024.0f);
    // The result would be 1e60, far above the largest float of about 3.4e38, so failure is
    // reported through the return value.
    EXPECT_FALSE(StaticUtlis::TryPow(1e30f, 2, r));
}

TEST(StaticUtlis, TriangleTestIsStrict) {
    const Vector2 a{0, 0}, b{4, 0}, c{0, 4};
    EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, a, b, c));
    EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, a, c, b)); // either winding
    EXPECT_FALSE(StaticUtlis::IsInTriangle2D(a, a, b, c));     // a corner
    EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 0}, a, b, c)); // an edge
    EXPECT_FALSE(StaticUtlis::IsInTriangle2D({3, 3}, a, b, c));
    // The height of 9 plays no part, since only x and z are compared.
    EXPECT_TRUE(StaticUtlis::IsInTriangle3DPlaneXZ({1, 9, 1}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}));
}

TEST(StaticUtlis, ScalesPointsAboutACentreWithoutAddingItBack) {
    const std::vector<Vector3> pts{{0, 0, 0}, {2, 4, 6}};
    // The centre is (1, 2, 3). The offsets (-1, -2, -3) and (1, 2, 3) are doubled and returned as
    // they are, relative to that centre.
    EXPECT_EQ(StaticUtlis::ScalePositionFromCenter(2, pts), (std::vector<Vector3>{{-2, -4, -6}, {2, 4, 6}}));
    // Only z changes: (0 - 1) * 3 = -3 and (6 - 1) * 3 = 15. The two nines in the centre are
    // therefore ignored.
    EXPECT_EQ(StaticUtlis::ScalePositionZ({9, 9, 1}, 3, pts), (std::vector<Vector3>{{0, 0, -3}, {2, 4, 15}}));
    EXPECT_EQ(StaticUtlis::ToLogString({1, -2}), "1\t-2\t");
    EXPECT_THROW(StaticUtlis::Max(std::vector<float>{}), std::invalid_argument);
}

TEST(ActionHandler, ClearedHandlerSwallowsTheLateResultAndBindReArms) {
    int calls = 0;
    auto handler = ActionHandler::Create([&] { ++calls; });
    handler->Invoke();
    handler->Clear();
    handler->Invoke();
    EXPECT_EQ(calls, 1);
    // Clearing drops the callback but leaves the handler usable, so the total goes from 1 to 11.
    handler->Bind([&] { calls += 10; });
    handler->Invoke();
    EXPECT_EQ(calls, 11);
    handler->Dispose();
    handler->Invoke();
    ActionHandler().Invoke(); // empty from the start

    int got = 0;
    auto typed = ActionHandler::Create<int>([&](int v) { got = v; });
    typed->Invoke(5);
    typed->Clear();
    typed->Invoke(9);
    EXPECT_EQ(got, 5);
}

TEST(StaticUtlis, BothLinerMakesEverySegmentStraightAndKeepsTheRest) {
    engine::AnimationCurve curve{{0, 0, 5, 5}, {1, 2, 0, 0, 0.2f, 0.7f}, {3, 3, -4, 9}};
    StaticUtlis::BothLiner(curve);
    ASSERT_EQ(curve.length(), 3);
    // The slopes are (2 - 0) / (1 - 0) = 2 and (3 - 2) / (3 - 1) = 0.5. Each inner key takes the
    // slope of the segment on either side, and the outer ends, which have no segment, get 0.
    const float tangents[3][2] = {{0, 2}, {2, 0.5f}, {0.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(curve[i].inTangent, tangents[i][0]) << i;
        EXPECT_FLOAT_EQ(curve[i].outTangent, tangents[i][1]) << i;
    }
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[1].value, 2.0f);
    EXPECT_EQ(curve[1].outWeight, 0.7f);
    EXPECT_EQ(curve[1].weightedMode, engine::WeightedMode::Both);
    EXPECT_NEAR(curve.Evaluate(2.0f), 2.5f, 1e-5f); // straight between the keys

    engine::AnimationCurve single{{1, 4, 3, 3}};
    StaticUtlis::BothLiner(single);
    EXPECT_EQ(single[0].inTangent, 0.0f);
    EXPECT_EQ(single[0].outTangent, 0.0f);
    engine::AnimationCurve empty;
    StaticUtlis::BothLiner(empty);
    EXPECT_EQ(empty.length(), 0);
}
