// The packaged "tableData": every table loads, every index agrees with its rows and every name
// that one row gives another resolves.
#include "data/save/CustomUtlis.h"
#include "data/tables/TableExtension.h"
#include "data/tables/TableTool.h"
#include "engine/resources/Resources.h"
#include "engine/core/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

using namespace game;

namespace {

// Loads the packaged tables once for the whole suite; the tests only read them. Each test object
// takes its own shared pointer to the reader.
class ContentTableData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetContentRoot(RR_SOURCE_DIR "/content");
        TableTool::ResetForTests();
        auto build = TableTool::Build();
        // The build advances only while frames are stepped. The cap of ten frames keeps a build
        // that does not complete from hanging the run.
        for (int frame = 0; frame < 10 && !build.IsCompleted(); ++frame) engine::Player::Step(0.02f);
        build.Result();
    }
    static void TearDownTestSuite() { TableTool::ResetForTests(); }
    std::shared_ptr<const TableReader> reader = TableTool::Reader();
    // Refers into the object held by reader, so it must stay declared after it: members are
    // initialised in order of declaration.
    const TableData& tables = reader->TableData;
};

// Every row is indexed under its id (and its name) and every index entry points at such a row.
template <class Row> void CheckIndexes(const std::string& table, const TableCollection<Row>& collection) {
    SCOPED_TRACE(table);
    EXPECT_FALSE(collection.Data.empty());
    // Guards the at() call below, which would throw without an "id" index.
    ASSERT_EQ(collection.IntKeys.count("id"), 1u);
    const auto& ids = collection.IntKeys.at("id");
    // Together with the loop this proves a one-to-one index: different ids lead to different rows,
    // so an equal count leaves no row out.
    EXPECT_EQ(ids.size(), collection.Data.size()) << "ids are unique and all indexed";
    for (const auto& [id, position] : ids) {
        // Checked before the cast below, which would turn a negative position into a huge number.
        ASSERT_GE(position, 0);
        ASSERT_LT(static_cast<std::size_t>(position), collection.Data.size());
        EXPECT_EQ(collection.Data[position]->id, id);
    }
    // Decided at compile time for each row type: a row with a name member needs a complete name
    // index, and one without it must have no text index at all.
    if constexpr (requires(Row r) { r.name; }) {
        ASSERT_EQ(collection.StrKeys.count("name"), 1u);
        const auto& names = collection.StrKeys.at("name");
        EXPECT_EQ(names.size(), collection.Data.size()) << "names are unique and all indexed";
        for (const auto& [name, position] : names) {
            // The cast makes a negative position huge, so this single check covers both ends.
            ASSERT_LT(static_cast<std::size_t>(position), collection.Data.size());
            EXPECT_EQ(collection.Data[position]->name, name);
        }
    } else {
        EXPECT_TRUE(collection.StrKeys.empty());
    }
}

} // namespace

TEST_F(ContentTableData, EveryTableIsPresentAndIndexedConsistently) {
// RR_DESIGN_TABLES expands this macro once for each table, so a table added to that list is
// checked without a change here. The member name also becomes the trace text.
#define RR_CHECK_TABLE(member, Suffix, named) CheckIndexes(#member, tables.member);
    RR_DESIGN_TABLES(RR_CHECK_TABLE)
#undef RR_CHECK_TABLE
}

TEST_F(ContentTableData, PlayerLevelFollowsThePackagedExperienceSteps) {
    // Level n needs the upExp of levels 1 to n-1: 100, 160, 220, ... (27260 for level 30).
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, 1}, {0, 1}, {99, 1}, {100, 2}, {259, 2}, {260, 3}, {27259, 29}, {27260, 30}, {2147483647, 30},
    };
    // The cases sit on both sides of a step: 100 + 160 = 260, so 259 is still level 2 and 260 is
    // level 3. Negative experience gives level 1, and the largest integer stays at level 30.
    for (auto [exp, level] : cases) EXPECT_EQ(CustomUtlis::CalculatePlayerLv(exp), level) << exp;
}

TEST_F(ContentTableData, BikesAndAwardsAgree) {
    // Bike 2 unlocks at player level 1, the level that zero experience already gives.
    auto starter = reader->FindMotoById(2);
    EXPECT_EQ(starter->_unlockCondition->_Enum, EnumUnlcokCondition::PlayerLv);
    EXPECT_EQ(starter->unlockArg, 1);
    EXPECT_TRUE(reader->Has("moto", "id", 1));

    // Collected first, so that the awards below can be checked against levels that exist.
    std::set<int32_t> levels;
    for (const auto& row : tables.exp.Data) levels.insert(row->id);
    int32_t expected = 1;
    for (const auto& row : tables.exp.Data) {
        // Compares table order as well as values: ids 1, 3, 2 would fail at the second row.
        EXPECT_EQ(row->id, expected++) << "levels run from 1 in table order";
        EXPECT_GT(row->upExp, 0);
    }

    // Filled from the awards and read in the loop over the bikes, so the link is checked in both
    // directions.
    std::set<std::string> awardedBikes;
    for (const auto& award : tables.lvAward.Data) {
        SCOPED_TRACE(award->name);
        EXPECT_EQ(levels.count(award->id), 1u) << "an award is given at a player level";
        if (award->_bonusType->_Enum == EnumBonusType::Coin) {
            EXPECT_GT(TableExtension::GetCoin(*award), 0);
        } else {
            // An ASSERT, because the award's argument can be looked up as a bike name only for
            // this type.
            ASSERT_EQ(award->_bonusType->_Enum, EnumBonusType::Moto);
            auto bike = TableExtension::GetMotoInfo(*award);
            awardedBikes.insert(bike->name);
            // A bike gated by level is the award of that level.
            EXPECT_EQ(bike->_unlockCondition->_Enum, EnumUnlcokCondition::PlayerLv);
            // An award given at level 5, for example, must name a bike whose unlock argument is 5.
            EXPECT_EQ(bike->unlockArg, award->id);
        }
    }
    for (const auto& bike : tables.moto.Data) {
        SCOPED_TRACE(bike->name);
        EXPECT_FALSE(bike->prefab.empty());
        EXPECT_FALSE(bike->body.empty());
        EXPECT_FALSE(bike->driveAnimation.empty());
        EXPECT_GT(bike->unlockArg, 0);
        // Bike 2 is the starter checked above and needs no award; every other bike gated by level
        // must have been named by one.
        if (bike->_unlockCondition->_Enum == EnumUnlcokCondition::PlayerLv && bike->id != 2) {
            EXPECT_EQ(awardedBikes.count(bike->name), 1u);
        }
    }
}

TEST_F(ContentTableData, BuildingEffectsNameRowsOfTheTablesTheirTypeSelects) {
    for (const auto& building : tables.building.Data) {
        SCOPED_TRACE(building->name);
        EXPECT_TRUE(building->boneBuildingScript.empty() || building->boneBuildingScript == "Tunnel");
        if (building->weight > 0) {
            EXPECT_EQ(building->_angleType->_Enum, EnumAngleType::FollowRoadUseXZPlane);
        }
        // A text such as "0|90" splits into two parts, each of which must be a number to its last
        // character. An empty text has no parts and passes.
        std::stringstream angles(building->angleArg1);
        for (std::string angle; std::getline(angles, angle, '|');) {
            char* end = nullptr;
            std::strtod(angle.c_str(), &end);
            // strtod stops at the first character it cannot use, so "90x" leaves end on the x. An
            // empty part would leave it on the terminator, hence the separate check.
            EXPECT_TRUE(!angle.empty() && *end == '\0') << building->angleArg1;
        }
        for (const auto& effect : building->nodeEffect) {
            EXPECT_FALSE(effect.nodes.empty());
            // The effect type selects the table in which the normal and special names are looked
            // up. A name absent from that table throws and so fails the test.
            switch (TableExtension::_EffectType(effect)) {
            case EnumEffectType::TextureEffect:
                EXPECT_FALSE(TableExtension::_NormalTextureEffect(effect)->textures.empty());
                EXPECT_FALSE(TableExtension::_SpecialTextureEffect(effect)->textures.empty());
                break;
            case EnumEffectType::Emission:
                EXPECT_GE(TableExtension::_NormalEmissionEffect(effect)->color.size(), 2u);
                EXPECT_GE(TableExtension::_SpecialEmissionEffect(effect)->color.size(), 2u);
                break;
            case EnumEffectType::Mat:
                EXPECT_FALSE(TableExtension::_NormalMatEffect(effect)->mat1.empty());
                EXPECT_FALSE(TableExtension::_SpecialMatEffect(effect)->mat2.empty());
                break;
            // An effect type without a case of its own fails here instead of passing unchecked.
            default:
                ADD_FAILURE() << effect.effectType;
            }
        }
    }
}

TEST_F(ContentTableData, RideTablesHoldTheRowsTheRideAsksFor) {
    for (int32_t id = 1; id <= 6; ++id) EXPECT_GT(reader->FindToneById(id)->preloadCount, 0) << id;
    for (int32_t id : {2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        auto vfx = reader->FindVfxById(id);
        // These four ids must have the ToneFx type, and the others in the list must have Default.
        bool toneFx = id == 9 || id == 11 || id == 13 || id == 14;
        EXPECT_EQ(vfx->_vfxType->_Enum, toneFx ? EnumVfxType::ToneFx : EnumVfxType::Default) << id;
        EXPECT_FALSE(vfx->loadPath.empty());
    }
    // Every platform jump duration fits at least one animation; id 6 is the landing's.
    for (int32_t ms = 1; ms <= 100000; ms += 7) {
        bool fits = false;
        // Both bounds are exclusive, so neighbouring ranges have to overlap: 0 to 500 followed by
        // 500 to 900 would leave 500 without an animation.
        for (const auto& jump : tables.jumpAnimation.Data) fits |= jump->clipMsMin < ms && ms < jump->clipMsMax;
        ASSERT_TRUE(fits) << ms;
    }
    for (const auto& jump : tables.jumpAnimation.Data) EXPECT_NE(jump->jumpId, 6);

    auto tutorial = reader->FindTutorialLevelById(1);
    EXPECT_FALSE(tutorial->clipLoadPath.empty());
    EXPECT_FALSE(tutorial->musicJson.empty());
    auto urls = reader->FindNetUrlsById(1);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const auto* url : {&urls->libUrl, &urls->musicJsonFolderUrl, &urls->buildInRecommendUrl})
        EXPECT_EQ(url->rfind("http://127.0.0.1:", 0), 0u) << *url;
    // Compares the part after the last slash with the name. Without a slash rfind returns npos,
    // and adding 1 wraps to 0, so the whole path is compared.
    for (const auto& clip : tables.localClip.Data)
        EXPECT_EQ(clip->loadPath.substr(clip->loadPath.rfind('/') + 1), clip->name);
}
