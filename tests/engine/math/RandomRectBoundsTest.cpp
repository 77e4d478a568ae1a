/*
 * Tests the random generator, the 2D rectangle and the 3D box. Random keeps one state behind
 * static functions, so every Random test seeds it first and does not depend on what ran before.
 * The Rect and Bounds tests change one object step by step, so later expectations build on earlier
 * calls. The two treat edges differently, and the tests fix that.
 */
#include "tests/engine/math/Near.h"

#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"

#include <set>
#include <vector>

using engine::Bounds;
using engine::Random;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Random, SeededSequencesRepeat) {
    Random::InitState(42);
    std::vector<float> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), a[static_cast<size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::value(), a[0]);
}

TEST(Random, Ranges) {
    Random::InitState(7);
    std::set<int> ints, reversed;
    // With 2000 draws over three values, the chance of missing one is negligible, so the sets can
    // be compared whole.
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Random::Range(0, 3));
        reversed.insert(Random::Range(5, 2));
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The span of this range does not fit in a signed 32-bit int, so computing it as max - min
        // in int would overflow.
        int wide = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));       // max excluded
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));   // (max, min] when reversed
    // An empty range returns its bound instead of taking a remainder by 0.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, GeometricSamples) {
    Random::InitState(11);
    float maxCircle = 0, maxSphere = 0;
    Vector3 mean;
    for (int i = 0; i < 2000; ++i) {
        maxCircle = std::max(maxCircle, Random::insideUnitCircle().magnitude());
        maxSphere = std::max(maxSphere, Random::insideUnitSphere().magnitude());
        Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        // Sums to the average direction. For even sampling its length is around 1 / sqrt(2000) =
        // 0.022, well below the 0.1 allowed later.
        mean += on / 2000.0f;
        engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LE(maxCircle, 1.0f);
    EXPECT_GT(maxCircle, 0.9f);
    EXPECT_LE(maxSphere, 1.0f);
    EXPECT_LT(mean.magnitude(), 0.1f); // no direction preferred
}

TEST(Rect, EdgesContainsOverlaps) {
    Rect r(1, 2, 10, 5);
    EXPECT_EQ(r.xMax(), 11.0f);
    EXPECT_EQ(r.yMax(), 7.0f);
    EXPECT_EQ(r.center(), Vector2(6, 4.5f));
    EXPECT_EQ(r.size(), Vector2(10, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 11, 7), r);
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_TRUE(r.Contains(Vector3(5, 3, 99)));
    EXPECT_FALSE(r.Contains(Vector2(11, 3))); // max edges are outside
    EXPECT_FALSE(r.Contains(Vector2(5, 7)));
    EXPECT_TRUE(r.Overlaps(Rect(10, 6, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(11, 2, 5, 5))); // only touching
    EXPECT_FALSE(r.Overlaps(Rect(0, 0, 0.5f, 0.5f)));

    // Covers the same area as r, but from the opposite corner with negative sizes. It counts only
    // when the last argument allows inverse rectangles.
    Rect flipped(11, 7, -10, -5);
    EXPECT_FALSE(flipped.Contains(Vector2(5, 3)));
    EXPECT_TRUE(flipped.Contains(Vector2(5, 3), true));
    EXPECT_TRUE(flipped.Overlaps(Rect(5, 3, 1, 1), true));

    Rect e = r;
    // Setting an edge keeps the opposite edge and changes the size, so the width grows from 10 to
    // 11. Setting the center below keeps the size and moves the corner to 0 - 11 / 2 = -5.5.
    e.xMin(0);
    EXPECT_EQ(e.xMax(), 11.0f);
    EXPECT_EQ(e.width, 11.0f);
    e.yMax(10);
    EXPECT_EQ(e.height, 8.0f);
    e.center(Vector2(0, 0));
    EXPECT_EQ(e, Rect(-5.5f, -4, 11, 8));
}

TEST(Bounds, ContainsEncapsulateIntersects) {
    // The second argument is the full size, so the box reaches 1 to each side.
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(1, 1, 1));
    EXPECT_TRUE(b.Contains(Vector3(1, -1, 0.5f))); // surface included
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));

    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    // This box spans 4.5 to 5.5 in y, and its far side sets the new maximum.
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));

    Bounds a(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))); // touching faces
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(0, 0, 3), Vector3(1, 1, 1))));
    // The amount is added to the whole size, 1 on each side: 2 + 2 = 4.
    a.Expand(2);
    EXPECT_EQ(a.size(), Vector3(4, 4, 4));
}
