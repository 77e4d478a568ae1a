/*
 * Checks analytics reports from enumeration name to JSON text. ShuShu turns the event and field
 * into their names and passes them with the value to a sink, choosing the overload by value type.
 * ReportDataCreator builds the JSON from such names and values, reusing its objects between
 * reports.
 */
#include "services/ShuShu.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace game;

// The spelling is part of the report, so even odd names such as ADvedio_loading_start must stay as
// they are.
TEST(Analytics, EnumerationNamesAreReportedAsSpelled) {
    EXPECT_EQ(ToString(ShuShuEventName::none), "none");
    EXPECT_EQ(ToString(ShuShuEventName::startAPP_loading), "startAPP_loading");
    EXPECT_EQ(ToString(ShuShuEventName::first_music), "first_music");
    // Ties the count constant to the last enumerator; adding a name at the end means changing
    // both.
    EXPECT_EQ(static_cast<int>(ShuShuEventName::first_music), SHU_SHU_EVENT_NAME_COUNT - 1);
    struct Case { int value; const char* name; };
    // Samples at fixed numbers: a name inserted before view_show would move it from 26 to 27 and
    // fail here. 61 and 62 are separate fields despite their similar names.
    const Case fields[] = {{0, "none"},           {26, "view_show"},     {32, "ADvedio_loading_start"},
                           {46, "vedio_click"},   {53, "win"},           {61, "music_name"},
                           {62, "MusicName"},     {65, "TouchBtn"}};
    for (const auto& c : fields) EXPECT_EQ(ToString(static_cast<ShuShuFieldName>(c.value)), c.name) << c.value;
    EXPECT_EQ(static_cast<int>(ShuShuFieldName::TouchBtn), SHU_SHU_FIELD_NAME_COUNT - 1);
}

TEST(Analytics, ReportsAreCompactJsonWithEventNameFirst) {
    ReportDataCreator creator;
    EXPECT_EQ(creator.CreateReportJson("home", "view_show", std::string("1")),
              R"({"eventName":"home","data":{"view_show":"1"}})");
    EXPECT_EQ(creator.CreateReportJson("startAPP_loading", "loading_time", std::int32_t{3}),
              R"({"eventName":"startAPP_loading","data":{"loading_time":3}})");
    // Floats are widened to double precision before writing.
    EXPECT_EQ(creator.CreateReportJson("win", "wait_time", 0.5f), R"({"eventName":"win","data":{"wait_time":0.5}})");
    // 0.1 has no exact float, so widening shows the nearest one as 0.10000000149011612, while 0.5
    // above is exact.
    EXPECT_EQ(creator.CreateReportJson("win", "wait_time", 0.1f),
              R"({"eventName":"win","data":{"wait_time":0.10000000149011612}})");
    // A blank field leaves the data empty; the objects are reused, so nothing of the last report remains.
    EXPECT_EQ(creator.CreateReportJson("lose", "", std::int32_t{1}), R"({"eventName":"lose","data":{}})");
    EXPECT_EQ(creator.Data.size(), 0u);
}

TEST(Analytics, TextValuesAreEscapedAndStayValidJson) {
    ReportDataCreator creator;
    // Mixes non-ASCII text with a quote, a backslash, a newline and a control character. The text
    // stays as UTF-8 and the other four are escaped.
    const std::string value = "歌曲 \"一\"\\\n\x01";
    auto text = creator.CreateReportJson("win", "music_name", value);
    EXPECT_EQ(text, "{\"eventName\":\"win\",\"data\":{\"music_name\":\"歌曲 \\\"一\\\"\\\\\\n\\u0001\"}}");
    EXPECT_EQ(nlohmann::json::parse(text)["data"]["music_name"], value);
    // Broken UTF-8 does not stop the report.
    EXPECT_NO_THROW(nlohmann::json::parse(creator.CreateReportJson("win", "music_name", std::string("\xff"))));
}

namespace {
// Tags each record with s, f or i to show which overload was called. std::to_string writes six
// decimals, so 0.25f is recorded as 0.250000.
struct RecordingSink : IShuShuDotEventCaller {
    std::vector<std::string> got;
    void ShuShuDotEvent(const std::string& e, const std::string& d, const std::string& v) override {
        got.push_back(e + "|" + d + "|s:" + v);
    }
    void ShuShuDotEvent(const std::string& e, const std::string& d, float v) override {
        got.push_back(e + "|" + d + "|f:" + std::to_string(v));
    }
    void ShuShuDotEvent(const std::string& e, const std::string& d, std::int32_t v) override {
        got.push_back(e + "|" + d + "|i:" + std::to_string(v));
    }
};
} // namespace

TEST(Analytics, FrontEndPassesNamesToTheOverloadOfTheValueType) {
    RecordingSink sink;
    ShuShu front(&sink);
    front.DotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, "1");
    front.DotEvent(ShuShuEventName::game_play_loading, ShuShuFieldName::loading_time, std::int32_t{7});
    front.DotEvent(ShuShuEventName::lose, ShuShuFieldName::Miss_Prob, 0.25f);
    EXPECT_EQ(sink.got, (std::vector<std::string>{"home|view_show|s:1", "game_play_loading|loading_time|i:7",
                                                  "lose|Miss_Prob|f:0.250000"}));
    // With a null sink the event is dropped without an error.
    ShuShu silent(nullptr);
    EXPECT_NO_THROW(silent.DotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, "1"));
}
