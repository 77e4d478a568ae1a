#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Analytics events; the name, not the number, is reported.
enum class ShuShuEventName : std::int32_t {
    none, home, music, moto, game_play, revive, win, lose, career, get_coins,
    startAPP_loading, game_play_loading, AD_video_loading, game_recommend, first_music,
};

// Analytics fields (the member name inside a report's "data"); the names are reported as spelled.
enum class ShuShuFieldName : std::int32_t {
    none, all_music, back_click, cancel, career_click, check_click, collect_music, daily_reward_get,
    drive_click, end, fast, get_coins_ADclick, get_coins_click, level_reward_get, loading_time,
    moto_show_click, moto_unlock_ADclick, moto_unlock_Coinsclick, new_music, pause_click, play_ADclick,
    play_click, play_Coinsclick, return_click, review_ADclick, review_Coinsclick, view_show,
    home_ADfullscreen, moto_ADfullscreen, music_ADfullscreen, win_ADfullscreen, lose_ADfullscreen,
    ADvedio_loading_start, ADvedio_loading_01s, ADvedio_loading_03s, ADvedio_loading_result,
    music_unlock_home_ADshow, music_unlock_list_ADshow, music_unlock_win_ADshow, moto_unlock_ADshow,
    review_ADshow, get_coins_ADshow, game_recommend_show, wait_time, get_click, close_click, vedio_click,
    music_unlock_lose_ADshow, start_music, music_25, music_50, music_75, music_100, win, local_load_done,
    net_load_done, load_failed, musiclist_click, moto_click, home_click, time_over, music_name, MusicName,
    PlayBtn_State, Miss_Prob, TouchBtn,
};

inline constexpr int SHU_SHU_EVENT_NAME_COUNT = 15;
inline constexpr int SHU_SHU_FIELD_NAME_COUNT = 66;

// The reported name of an enumeration value; a value outside the enumeration gives its number.
std::string ToString(ShuShuEventName value);
std::string ToString(ShuShuFieldName value);

// The sink of analytics reports (the platform adapter).
class IShuShuDotEventCaller {
public:
    virtual ~IShuShuDotEventCaller() = default;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, const std::string& value) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, float value) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, std::int32_t value) = 0;
};

// Analytics front end: turns the enumeration values into their names and hands them to the sink.
class ShuShu {
public:
    explicit ShuShu(IShuShuDotEventCaller* caller) : Caller(caller) {}

    void DotEvent(ShuShuEventName eventName, ShuShuFieldName field, const std::string& value);
    void DotEvent(ShuShuEventName eventName, ShuShuFieldName field, const char* value) {
        DotEvent(eventName, field, std::string(value ? value : ""));
    }
    void DotEvent(ShuShuEventName eventName, ShuShuFieldName field, std::int32_t value);
    void DotEvent(ShuShuEventName eventName, ShuShuFieldName field, float value);

    IShuShuDotEventCaller* Caller; // not owned
};

// Builds the JSON text of one report: {"eventName":<event>,"data":{<field>:<value>}}.
// The two objects are reused for every report (main thread only).
class ReportDataCreator {
public:
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, const std::string& value);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, float value);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, std::int32_t value);

    nlohmann::ordered_json Result = nlohmann::ordered_json::object();
    nlohmann::ordered_json Data = nlohmann::ordered_json::object();

private:
    std::string Build(const std::string& eventName, const std::string& fieldName, nlohmann::ordered_json value);
};

} // namespace game
