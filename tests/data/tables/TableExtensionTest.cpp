/*
 * Checks the helpers that turn raw table cells into usable values: colours, coin amounts, award
 * bikes and effect rows. The first two tests fill rows by hand, while the last loads the fixture's
 * small tables into TableTool, because those helpers find their rows through links between tables.
 */
#include "TableFixture.h"
#include "data/tables/TableExtension.h"
#include "data/tables/TableTool.h"

#include <gtest/gtest.h>

using namespace game;
using namespace tabletest;

TEST(TableExtension, ColourChannelsAreDividedBy255) {
    TableItemColor cell;
    cell.a = 255;
    cell.b = 0;
    cell.g = 128;
    cell.r = 255;
    EXPECT_EQ(TableExtension::_Color(cell), engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // 510 / 255 gives 2.
    cell.r = 510; // not clamped
    EXPECT_EQ(TableExtension::_Color(cell).r, 2.0f);
}

TEST(TableExtension, CoinAwardsParseDecimalText) {
    struct Case { const char* arg; int32_t coins; };
    // The smallest integer is written as -2147483647 - 1, because 2147483648 alone does not fit an
    // int.
    for (const auto& c : {Case{"200", 200}, Case{" +15 ", 15}, Case{"-3", -3}, Case{"2147483647", 2147483647},
                          Case{"-2147483648", -2147483647 - 1}}) {
        TableDataLvAward award;
        award.arg = c.arg;
        EXPECT_EQ(TableExtension::GetCoin(award), c.coins) << c.arg;
    }
    for (const char* bad : {"", " ", "Comet", "12a", "1 2", "+"}) {
        TableDataLvAward award;
        award.arg = bad;
        EXPECT_THROW(TableExtension::GetCoin(award), std::invalid_argument) << bad;
    }
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"}) {
        TableDataLvAward award;
        award.arg = big;
        // Too large a number gives overflow_error here, not the out_of_range that ParseInt32
        // throws.
        EXPECT_THROW(TableExtension::GetCoin(award), std::overflow_error) << big;
    }
}

TEST(TableExtension, LooksUpAwardBikesAndNodeEffectRows) {
    TableTool::ResetForTests();
    TableTool::BuildFromText(Dump(SmallTables()));
    auto reader = TableTool::Reader();

    // Award 3 carries the text "Comet", which is the name of bike 1.
    EXPECT_EQ(TableExtension::GetMotoInfo(*reader->FindLvAwardById(3)), reader->FindMotoById(1));
    TableDataLvAward unknown;
    unknown.arg = "Nobody";
    EXPECT_THROW(TableExtension::GetMotoInfo(unknown), engine::KeyNotFoundException);

    const auto& effect = reader->FindBuildingById(10)->nodeEffect.at(0);
    EXPECT_EQ(TableExtension::_EffectType(effect), EnumEffectType::Mat);
    EXPECT_EQ(TableExtension::_NormalMatEffect(effect)->mat1, "m1");
    EXPECT_EQ(TableExtension::_SpecialMatEffect(effect)->timeMax, 0.5f);
    // The effect names "Calm" and "Flash", which exist only among the Mat rows, so asking the
    // texture or emission table for them throws.
    EXPECT_THROW(TableExtension::_NormalTextureEffect(effect), engine::KeyNotFoundException);
    EXPECT_THROW(TableExtension::_SpecialEmissionEffect(effect), engine::KeyNotFoundException);
    TableTool::ResetForTests();
}
