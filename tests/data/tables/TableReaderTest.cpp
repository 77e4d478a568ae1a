/*
 * Checks how table JSON becomes a reader: building, replacing, looking up rows, linking them and
 * printing them. Most tests take the small table set from SmallTables(), sometimes damage one
 * spot, turn it into text with Dump() and hand it to TableTool::BuildFromText. TableTool keeps the
 * current reader as static state, so a build has to succeed before Reader() or Tables() can be
 * used. The last test goes through the asynchronous TableTool::Build instead, which reads the text
 * as a packaged asset while the player is stepped.
 */
#include "TableFixture.h"
#include "data/tables/TableTool.h"
#include "engine/resources/Resources.h"
#include "engine/core/Player.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace game;
using namespace tabletest;

namespace {

// Clears the static reader on both sides of a test, so no test starts with tables left by another
// and none remain for suites that run later.
class TableToolTest : public ::testing::Test {
protected:
    void SetUp() override { TableTool::ResetForTests(); }
    void TearDown() override { TableTool::ResetForTests(); }
};

// Runs the action and returns the text of the std::exception it throws. An action that does not
// throw yields "(no error)", which matches no expected text, so a missing exception shows up as a
// failed comparison.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST_F(TableToolTest, ReaderAndTablesThrowUntilALoadSucceedsAndAFailedLoadKeepsTheEarlierReader) {
    const std::string notBuilt = "配置表未进行Build 构建";
    EXPECT_EQ(Message([] { TableTool::Reader(); }), notBuilt);
    EXPECT_EQ(Message([] { TableTool::Tables(); }), notBuilt);

    // Every variant starts from its own SmallTables() copy and gets one defect, so the message can
    // only come from that defect.
    auto missingTable = SmallTables();
    missingTable.erase("toneMaterial");
    auto missingData = SmallTables();
    missingData["exp"].erase("Data");
    auto missingGrade = SmallTables();
    missingGrade["moto"]["Data"][0]["grade"] = "SS";
    auto noGrade = SmallTables();
    // Without the column the grade name stays empty, so the link to the grade table is looked up
    // under an empty name; that is why the expected fragment is a pair of quotes with nothing
    // between them.
    noGrade["moto"]["Data"][0].erase("grade");
    auto badPosition = SmallTables();
    // StrKeys maps a key to a row position in Data, and position 9 lies past the last grade row.
    badPosition["grade"]["StrKeys"]["name"]["S"] = 9;
    auto nullRow = SmallTables();
    nullRow["exp"]["Data"][1] = nullptr;
    struct Case { std::string text; std::string fragment; };
    const Case failures[] = {
        {"{\"level\":", "malformed JSON"},
        {Dump(missingTable), "'toneMaterial': required member is missing"},
        {Dump(missingData), "'exp.Data': required member is missing"},
        {Dump(missingGrade), "'SS'"},
        {Dump(noGrade), "''"},
        {Dump(badPosition), "Index was out of range"},
        {Dump(nullRow), "table exp: row 1 is null"},
    };
    for (const auto& c : failures) {
        EXPECT_NE(Message([&] { TableTool::BuildFromText(c.text); }).find(c.fragment), std::string::npos) << c.fragment;
        // Checked after each failure: with no earlier reader to keep, a failed build must leave
        // the tool in the not-built state.
        EXPECT_EQ(Message([] { TableTool::Reader(); }), notBuilt);
    }

    TableTool::BuildFromText(Dump(SmallTables()));
    auto first = TableTool::Reader();
    EXPECT_EQ(TableTool::Tables()->moto.Data.size(), 2u);
    EXPECT_THROW(TableTool::BuildFromText(Dump(missingGrade)), std::exception);
    // Same pointer as before, so the failed build did not touch the installed reader.
    EXPECT_EQ(TableTool::Reader(), first);

    // A second load replaces the reader; rows handed out before stay valid.
    auto bike = first->FindMotoById(1);
    TableTool::BuildFromText(Dump(SmallTables()));
    EXPECT_NE(TableTool::Reader(), first);
    // Gives up the test's own hold on the first reader, which the tool has already replaced. From
    // here the row, and the grade it links to, must stay alive through bike alone.
    first.reset();
    EXPECT_EQ(bike->name, "Comet");
    EXPECT_EQ(bike->_grade->name, "S");
}

TEST_F(TableToolTest, GetTableMapsRowTypeNamesToTables) {
    TableTool::BuildFromText(Dump(SmallTables()));
    auto reader = TableTool::Reader();
    const auto& tables = reader->TableData;
    // Addresses are compared, not contents, because GetTable must hand out the reader's own table
    // and not a copy.
    EXPECT_EQ(&reader->GetTable("TableDataMoto"), &tables.moto);
    EXPECT_EQ(&reader->GetTable("TableDataTutorialLevel"), &tables.TutorialLevel);
    EXPECT_EQ(&reader->GetTable("TableDataUnlcokCondition"), &tables.unlcokCondition);
    EXPECT_EQ(&reader->GetTable<TableDataExp>(), &tables.exp);
    // The lookup goes by row type name, so the table name "moto" is unknown here. The message ends
    // with the name asked for; for an empty name it ends with the space before it.
    EXPECT_EQ(Message([&] { reader->GetTable("moto"); }), "找不到匹配表集合 moto");
    EXPECT_EQ(Message([&] { reader->GetTable(""); }), "找不到匹配表集合 ");
    EXPECT_EQ(reader->FindTableDataById<TableDataExp>(3)->name, "Lv3");
    EXPECT_EQ(reader->FindTableDataByName<TableDataGrade>("A")->id, 2);

    // CollectionDic is an ordered list of name and table pairs, so positions matter: "level" is at
    // 0, "TutorialLevel" at 6 and "toneMaterial" at 24.
    ASSERT_EQ(reader->CollectionDic.size(), 25u);
    EXPECT_EQ(reader->CollectionDic.front().first, "level");
    EXPECT_EQ(reader->CollectionDic[6].first, "TutorialLevel");
    EXPECT_EQ(reader->CollectionDic.back().first, "toneMaterial");
}

TEST_F(TableToolTest, FindThrowsForWhatIsNotIndexedWhileHasAnswersFalse) {
    auto tables = SmallTables();
    tables["exp"]["IntKeys"]["id"]["30"] = 1; // a second key for the same row
    TableTool::BuildFromText(Dump(tables));
    auto reader = TableTool::Reader();

    EXPECT_EQ(reader->FindMotoById(2)->name, "Starter");
    EXPECT_EQ(reader->FindMotoByName("Comet")->id, 1);
    // Key 30 points at position 1, the row whose own id is 3. The index decides what is found; the
    // row's id is not compared with the key.
    EXPECT_EQ(reader->FindExpById(30), reader->FindExpById(3));
    EXPECT_EQ(reader->Find("moto", "id", 1), reader->Find("moto", "name", "Comet"));

    EXPECT_THROW(reader->FindMotoById(99), engine::KeyNotFoundException);
    EXPECT_THROW(reader->FindMotoByName("comet"), engine::KeyNotFoundException); // case-sensitive
    // An existing table is not enough: the column must have an index too. The next line fails one
    // step earlier, at the table name.
    EXPECT_THROW(reader->Find("moto", "rarity", 0), engine::KeyNotFoundException);
    EXPECT_THROW(reader->Find("bikes", "id", 1), engine::KeyNotFoundException);
    EXPECT_THROW(reader->FindToneById(1), engine::KeyNotFoundException);

    // Has takes a table alone, or a table, a column and an integer or text key. An unknown table,
    // column or key gives false, where Find would throw.
    EXPECT_TRUE(reader->Has("moto"));
    EXPECT_FALSE(reader->Has("bikes"));
    EXPECT_TRUE(reader->Has("moto", "id", 2));
    EXPECT_FALSE(reader->Has("moto", "id", 99));
    EXPECT_TRUE(reader->Has("moto", "name", "Starter"));
    EXPECT_FALSE(reader->Has("moto", "name", "starter"));
    EXPECT_FALSE(reader->Has("moto", "rarity", 1));
    EXPECT_FALSE(reader->Has("bikes", "id", 1));
    EXPECT_FALSE(reader->Has("bikes", "name", "Comet"));

    // equipExtand is indexed by id only.
    EXPECT_EQ(reader->FindEquipExtandById(7)->param->arg1, "x");
    EXPECT_FALSE(reader->Has("equipExtand", "name", "x"));
}

TEST_F(TableToolTest, RowsAreLinkedAndAbsentColumnsKeepTheirDefaults) {
    TableTool::BuildFromText(Dump(SmallTables()));
    auto reader = TableTool::Reader();
    auto comet = reader->FindMotoById(1);
    ASSERT_TRUE(comet->_grade && comet->_unlockCondition);
    // The link points at the very row the index returns, so a grade is shared by the rows that use
    // it.
    EXPECT_EQ(comet->_grade, reader->FindGradeByName("S"));
    EXPECT_EQ(comet->_grade->_Enum, EnumGrade::S);
    EXPECT_EQ(comet->_unlockCondition->_Enum, EnumUnlcokCondition::Coin);
    EXPECT_EQ(reader->FindMotoById(2)->_grade->_Enum, EnumGrade::D); // _Enum given by name
    EXPECT_EQ(reader->FindLvAwardById(3)->_bonusType->_Enum, EnumBonusType::Moto);
    EXPECT_EQ(reader->FindBuildingById(10)->_angleType->_Enum, EnumAngleType::Fixed);
    EXPECT_EQ(reader->FindVfxById(2)->_vfxType->name, "Default");

    // This row leaves out several columns: a number reads as 0, a text as empty and a list as
    // having no entries.
    auto starter = reader->FindMotoById(2);
    EXPECT_EQ(starter->rarity, 0);
    EXPECT_EQ(starter->icon, "");
    EXPECT_TRUE(starter->fireVfxPoints.empty());
    auto tower = reader->FindBuildingById(10);
    EXPECT_FALSE(tower->deleteInJump);
    EXPECT_EQ(tower->minGap, 0.0f);
    EXPECT_EQ(tower->raduis, 4.5f);
    // An absent optional object stays nullopt, which differs from an object whose members are all
    // defaults.
    EXPECT_EQ(reader->FindEquipExtandById(7)->upgradeInfo, std::nullopt);
}

// Rows are filled by hand, so no build is needed. Scalars print as name:value lines; collection
// members appear by name only, in one closing line in angle brackets, which is left out when the
// row type has none, as with TableDataExp.
TEST(TableRowText, SimpleStringListsScalarsThenCollectionsInReverse) {
    TableDataExp exp;
    exp.id = 3;
    exp.name = "Lv3";
    exp.upExp = 500;
    EXPECT_EQ(exp.ToSimpleString(), "id:3\nname:Lv3\nupExp:500");

    TableDataBuilding building;
    building.id = 4;
    // Booleans print as True or False, and unset members still get a line: "name:" with nothing
    // after it, or "weight:0".
    building.zIncrease = true;
    building.raduis = 2.5f;
    EXPECT_EQ(building.ToSimpleString(),
              "id:4\nname:\nprefab:\nloadPath:\nweight:0\nyOffsetMin:0\nyOffsetMax:0\nxOffsetMin:0\nxOffsetMax:0\n"
              "raduis:2.5\nminGap:0\nzIncrease:True\ndeleteInJump:False\ndeleteInJumpLeft:0\ndeleteInJumpRight:0\n"
              "boneBuildingScript:\nangleType:\nangleArg1:\nangleArg2:\n<nodeEffect>");

    auto ending = [](const ITableData& row) {
        std::string text = row.ToSimpleString();
        // Cuts off everything up to the last line break. With no line break rfind returns npos,
        // and npos + 1 wraps to 0, so the whole text is returned.
        return text.substr(text.rfind('\n') + 1);
    };
    EXPECT_EQ(ending(TableDataTone{}), "<spriteEffect,matEffect,xOffsetStyle>");
    EXPECT_EQ(ending(TableDataEquip{}), "<mulParam,param,upgradeInfo,stringArr,boolArr,floatArr,intArr>");
    TableDataEquipExtand extand;
    extand.id = 9;
    EXPECT_EQ(extand.ToSimpleString(), "id:9\n<param,upgradeInfo>");
    TableDataGrade grade;
    grade.id = 1;
    grade.name = "S";
    grade.enumName = "S";
    // _Enum is set but does not appear in the expected text; only enumName does.
    grade._Enum = EnumGrade::S;
    EXPECT_EQ(grade.ToSimpleString(), "id:1\nname:S\nenumName:S");
}

TEST_F(TableToolTest, FullStringIsIndentedJsonWithLinks) {
    TableTool::BuildFromText(Dump(SmallTables()));
    auto text = TableTool::Reader()->FindLvAwardById(2)->ToFullString();
    auto tree = engine::json::ParseTree(text);
    EXPECT_EQ(tree["arg"], "200");
    EXPECT_EQ(tree["_bonusType"]["_Enum"], 2);
    // Indentation is searched for in the raw text because parsing drops white space.
    EXPECT_NE(text.find("\n  \"id\": 2"), std::string::npos);
}

TEST(TableDataTexts, ParsesEachTableFromItsOwnText) {
    std::map<std::string, std::string> texts;
    auto tables = SmallTables();
    for (auto& [name, table] : tables.items()) texts[name] = Dump(table);
    TableData data(texts);
    EXPECT_EQ(data.moto.Data.size(), 2u);
    texts.erase("exp");
    // The braces matter: TableData(texts); as a statement would declare a new variable named texts
    // instead of building from the map.
    EXPECT_THROW(TableData{texts}, engine::KeyNotFoundException);
}

TEST_F(TableToolTest, BuildFaultsWithoutInstallingWhenTheAssetCannotBeRead) {
    rrtest::TempDir folder;
    engine::Resources::SetContentRoot(folder.str());
    // The unnamed stream is destroyed at the end of the statement, so the catalogue is written and
    // closed before Build() looks for it. It names a table file that does not exist yet.
    std::ofstream(folder.path() / "catalog.json")
        << R"({"assets": [{"address": "tableData", "file": "GameData/Table/tableData.json", "type": "TextAsset"}]})";
    auto missing = TableTool::Build();
    // The build advances with the frames; the limit of 10 makes a stuck build fail the test
    // instead of hanging it.
    for (int frame = 0; frame < 10 && !missing.IsCompleted(); ++frame) engine::Player::Step(0.02f);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_NE(Message([&] { missing.Result(); }).find("tableData"), std::string::npos);
    EXPECT_THROW(TableTool::Reader(), std::runtime_error);

    // An ofstream does not create folders, so they must exist before the table file is written.
    // The second build uses the same address and must succeed despite the earlier fault.
    std::filesystem::create_directories(folder.path() / "GameData/Table");
    std::ofstream(folder.path() / "GameData/Table/tableData.json") << Dump(SmallTables());
    auto build = TableTool::Build();
    for (int frame = 0; frame < 10 && !build.IsCompleted(); ++frame) engine::Player::Step(0.02f);
    // Throws if the build faulted, which ends the test with the reason.
    build.Result();
    EXPECT_EQ(TableTool::Reader()->FindExpById(3)->upExp, 500);
    engine::Resources::SetContentRoot("");
}
