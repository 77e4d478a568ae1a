/*
 * Names analytics events and fields and builds the JSON text of a report. DotEvent turns both
 * enumerators into names and passes them with the value to Caller, while ReportDataCreator's
 * overloads feed one Build that assembles the object. The name tables are indexed by enumerator
 * value, so their order is part of the reported data.
 */
#include "services/ShuShu.h"

#include <array>
#include <cctype>

namespace game {
namespace {
// The count constant fixes the array size: extra names do not compile, and too few leave null
// pointers at the end, which must not reach the std::string conversion in NameOf. Change the
// enumeration, count and table together.
constexpr std::array<const char*, SHU_SHU_EVENT_NAME_COUNT> kEventNames = {
    "none", "home", "music", "moto", "game_play", "revive", "win", "lose", "career", "get_coins",
    "startAPP_loading", "game_play_loading", "AD_video_loading", "game_recommend", "first_music",
};

constexpr std::array<const char*, SHU_SHU_FIELD_NAME_COUNT> kFieldNames = {
    "none", "all_music", "back_click", "cancel", "career_click", "check_click", "collect_music",
    "daily_reward_get", "drive_click", "end", "fast", "get_coins_ADclick", "get_coins_click",
    "level_reward_get", "loading_time", "moto_show_click", "moto_unlock_ADclick", "moto_unlock_Coinsclick",
    "new_music", "pause_click", "play_ADclick", "play_click", "play_Coinsclick", "return_click",
    "review_ADclick", "review_Coinsclick", "view_show", "home_ADfullscreen", "moto_ADfullscreen",
    "music_ADfullscreen", "win_ADfullscreen", "lose_ADfullscreen", "ADvedio_loading_start",
    "ADvedio_loading_01s", "ADvedio_loading_03s", "ADvedio_loading_result", "music_unlock_home_ADshow",
    "music_unlock_list_ADshow", "music_unlock_win_ADshow", "moto_unlock_ADshow", "review_ADshow",
    "get_coins_ADshow", "game_recommend_show", "wait_time", "get_click", "close_click", "vedio_click",
    "music_unlock_lose_ADshow", "start_music", "music_25", "music_50", "music_75", "music_100", "win",
    "local_load_done", "net_load_done", "load_failed", "musiclist_click", "moto_click", "home_click",
    "time_over", "music_name", "MusicName", "PlayBtn_State", "Miss_Prob", "TouchBtn",
};

// N is deduced from the table, so the bound check fits whichever array is passed. A value outside
// it becomes its number as text, for example -1 gives "-1".
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t v) {
    if (v >= 0 && static_cast<std::size_t>(v) < N) return names[static_cast<std::size_t>(v)];
    return std::to_string(v);
}

// True for an empty string as well. The loop reads unsigned char because std::isspace is undefined
// for negative values other than EOF.
bool IsBlank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}
} // namespace

std::string ToString(ShuShuEventName value) { return NameOf(kEventNames, static_cast<std::int32_t>(value)); }
std::string ToString(ShuShuFieldName value) { return NameOf(kFieldNames, static_cast<std::int32_t>(value)); }

void ShuShu::DotEvent(ShuShuEventName eventName, ShuShuFieldName field, const std::string& value) {
    // Without a Caller the event is dropped, not queued.
    if (Caller) Caller->ShuShuDotEvent(ToString(eventName), ToString(field), value);
}
void ShuShu::DotEvent(ShuShuEventName eventName, ShuShuFieldName field, std::int32_t value) {
    if (Caller) Caller->ShuShuDotEvent(ToString(eventName), ToString(field), value);
}
void ShuShu::DotEvent(ShuShuEventName eventName, ShuShuFieldName field, float value) {
    if (Caller) Caller->ShuShuDotEvent(ToString(eventName), ToString(field), value);
}

// Event "home", field "play_click" and value 3 give {"eventName":"home","data":{"play_click":3}}.
// The ordered JSON type keeps members in insertion order, so eventName comes first.
std::string ReportDataCreator::Build(const std::string& eventName, const std::string& fieldName,
                                     nlohmann::ordered_json value) {
    // Result and Data are members that outlive the call, so both are reset here; otherwise the
    // previous report's field would remain in the next one.
    Result = nlohmann::ordered_json::object();
    Data = nlohmann::ordered_json::object();
    Result["eventName"] = eventName;
    // A blank field name drops the value and leaves "data" as an empty object.
    if (!IsBlank(fieldName)) Data[fieldName] = std::move(value);
    // Assignment copies Data, so the field has to be in place before this line.
    Result["data"] = Data;
    // Invalid UTF-8 in a text is replaced rather than failing the report.
    return Result.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                const std::string& value) {
    return Build(eventName, fieldName, value);
}
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                float value) {
    // Widening keeps the float's exact value, so 0.1f is written as 0.10000000149011612 rather
    // than 0.1.
    return Build(eventName, fieldName, static_cast<double>(value));
}
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                std::int32_t value) {
    return Build(eventName, fieldName, value);
}

} // namespace game
