/*
 * Checks the grade bands with one table of ratios on, just below and outside their edges.
 */
#include "data/config/GameConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::GameConfig;
using game::GradeType;

TEST(GameConfig, GradesARatioByTheFirstBandHoldingItAndDOutsideThem) {
    struct Case { float ratio; GradeType grade; };
    // A lower edge belongs to its band: 0.85 is A, 0.8499 is B. Ratios above 1 get D instead of S,
    // as do negative ones, NaN and infinity.
    const Case cases[] = {
        {1.0f, GradeType::S},    {0.95f, GradeType::S},  {0.9499f, GradeType::A}, {0.85f, GradeType::A},
        {0.8499f, GradeType::B}, {0.75f, GradeType::B},  {0.65f, GradeType::C},   {0.6499f, GradeType::D},
        {0.0f, GradeType::D},    {1.2f, GradeType::D},   {-0.1f, GradeType::D},
        {std::nanf(""), GradeType::D}, {std::numeric_limits<float>::infinity(), GradeType::D},
        // Just above 1 and just below an edge keep their float32 meaning.
        {std::nextafter(1.0f, 2.0f), GradeType::D}, {std::nextafter(0.95f, 0.0f), GradeType::A},
    };
    for (const auto& c : cases) EXPECT_EQ(GameConfig::CalculateGrade(c.ratio), c.grade) << c.ratio;
}
