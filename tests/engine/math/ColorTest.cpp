/*
 * Checks colour conversions, HTML colour text and gradients. Float colours may leave the 0 to 1
 * range, while Color32 holds bytes, so clamping and rounding happen where one becomes the other.
 * The text functions are compared through bytes, and gradients combine separate lists of colour
 * and alpha keys. Near allows a small error where exact equality would be too strict.
 */
#include "tests/engine/math/Near.h"

#include "engine/math/ColorUtility.h"
#include "engine/math/Gradient.h"

using engine::Color;
using engine::Color32;
using engine::ColorUtility;
using mathtest::Near;

TEST(Color, HsvConversions) {
    struct Case { float h, s, v; Color rgb; };
    // Hue is a fraction of a full turn, so 1/3 is green. In the mixed case the largest channel is
    // 0.8 and the smallest 0.8 * (1 - 0.5) = 0.4; hue 0.25 lies halfway from yellow to green,
    // which puts red at 0.6.
    const Case cases[] = {
        {0, 1, 1, Color::red()},          {1.0f / 3, 1, 1, Color::green()},   {2.0f / 3, 1, 1, Color::blue()},
        {0.5f, 1, 1, Color::cyan()},      {5.0f / 6, 1, 1, Color::magenta()}, {1.0f / 6, 1, 1, {1, 1, 0}},
        {0, 0, 0.5f, Color::gray()},      {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}}, {0, 0, 0, Color::black()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h << "," << c.s << "," << c.v;
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        // Greys have no defined hue, so it is compared only when there is saturation.
        if (c.s > 0) {
            EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        }
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1, 1, 1), Color::red())); // hue wraps
    // The last argument permits values above 1; with false the 2 is clamped to 1.
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 1, 2, true), {2, 0, 0}));
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 1, 2, false), {1, 0, 0}));
    float h, s, v;
    // Here (g - b) / (max - min) is -0.5, a sixth of which is -1/12; adding a full turn gives
    // 11/12.
    Color::RGBToHSV({1, 0, 0.5f}, h, s, v); // magenta side of red: hue just below 1
    EXPECT_NEAR(h, 11.0f / 12, 1e-5f);
}

TEST(Color, LerpGrayscaleAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::LerpUnclamped({0, 0, 0, 0}, {1, 1, 1, 1}, -1), Color(-1, -1, -1, -1));
    EXPECT_TRUE(Near(Color::Lerp(Color::red(), Color::blue(), 0.5f), {0.5f, 0, 0.5f, 1}));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
    EXPECT_TRUE(Color::Approximately({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.500001f}));
    EXPECT_FALSE(Color::Approximately({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.51f}));

    // Conversion rounds: 0.5 * 255 = 127.5 becomes 128. On the next line out-of-range channels
    // clamp and NaN turns into 0.
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 0.2f)), Color32(255, 128, 0, 51));
    EXPECT_EQ(Color32(Color(2, -1, NAN, 1)), Color32(255, 0, 0, 255));
    Color back = Color32(255, 51, 0, 255);
    EXPECT_TRUE(Near(back, {1, 0.2f, 0, 1}));
    // Byte interpolation truncates instead, so 127.5 becomes 127 here.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 100, 10}, 0.5f), Color32(127, 127, 50, 5));
}

TEST(ColorUtility, ParsesHtmlStrings) {
    struct Case { const char* text; Color32 expected; };
    // Short forms double their digits: #F80 means FF 88 00, or 255, 136, 0. Without alpha digits
    // the colour is opaque, and names ignore case.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},   {"#000000", {0, 0, 0, 255}},       {"red", {255, 0, 0, 255}},
        {"ReD", {255, 0, 0, 255}},       {"teal", {0, 128, 128, 255}},      {"white", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Color out;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(Color32(out), c.expected) << c.text;
    }
    for (const char* bad : {"", "#", "#GG0000", "#12345", "#1234567", "#FF00001", "FF0000", " red", "red ",
                            "notacolor", "#FF 000", "#+FFFFF"}) {
        // Preset to a recognizable colour, because a failed parse must leave the output untouched.
        // "#+FFFFF" has a valid length but a sign that a lenient number parser would accept.
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, out)) << bad;
        EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << bad;
    }
}

TEST(ColorUtility, WritesHtmlStrings) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB({1, 0.5f, 0}), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({0, 0, 1, 0.5f}), "0000FF80");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB({2, -1, 0.0627451f}), "FF0010");
    Color round;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA({0.2f, 0.4f, 0.6f, 0.8f}), round));
    // Rounding to a byte moves a channel by at most half a step, so that is the tolerance.
    EXPECT_TRUE(Near(round, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f / 255));
}

TEST(Gradient, BlendAndFixed) {
    engine::Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());
    // Keys are given in reverse time order. Alpha falls from 1 at time 0 to 0 at time 1, and times
    // outside the range take the nearest end key.
    g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.colorKeys().front().time, 0.0f); // sorted
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(g.Evaluate(-1), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(g.Evaluate(2), {0, 0, 1, 0}));

    g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 1.0f}}, {{0.5f, 0.5f}});
    // 0.4 is midway between the keys at 0.2 and 0.6. The single alpha key applies at any time.
    EXPECT_TRUE(Near(g.Evaluate(0.4f), {0.5f, 0.5f, 0, 0.5f}));
    g.mode = engine::GradientMode::Fixed;
    struct Case { float t; Color c; };
    // Fixed mode takes the first key at or after the time: 0.2 is still red, 0.3 is already green,
    // and past the last key the last colour stays.
    for (const Case& c : {Case{0.1f, Color::red()}, Case{0.2f, Color::red()}, Case{0.3f, Color::green()},
                          Case{0.6f, Color::green()}, Case{0.7f, Color::blue()}, Case{1.5f, Color::blue()}}) {
        Color e = c.c;
        e.a = 0.5f;
        EXPECT_EQ(g.Evaluate(c.t), e) << c.t;
    }
}
