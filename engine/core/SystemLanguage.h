#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The device's language. Chinese, ChineseSimplified and ChineseTraditional keep the numbers the
// game's language choice tests for; the others are the languages the game offers texts in.
enum class SystemLanguage : int32_t {
    Chinese = 6,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    English = 100,
    Japanese = 101,
    Korean = 102,
    Russian = 103,
    Spanish = 104,
    German = 105,
    French = 106,
    Portuguese = 107,
    Unknown = 199,
};

// Maps a POSIX locale name ("zh_TW.UTF-8", "pt_BR", "zh-Hans", "C") to a language. Chinese with a
// script or region gives the simplified (Hans, CN, SG) or traditional (Hant, TW, HK, MO) form,
// bare "zh" gives Chinese; unlisted languages, "C", "POSIX" and empty names give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace engine
