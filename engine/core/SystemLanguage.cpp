/*
 * Maps a locale name such as "pt_BR.UTF-8" to a SystemLanguage. The part before the first '_' or
 * '-' is lowercased and looked up in a small table; for "zh" the later subtags decide between
 * Traditional and Simplified.
 */
#include "engine/core/SystemLanguage.h"

#include "engine/core/Text.h"
#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

std::string Lower(std::string_view s) { return AsciiLower(s); }

} // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the codeset and modifier: "zh_TW.UTF-8@euro" -> "zh_TW".
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    std::string lower = Lower(name);
    std::size_t cut = lower.find_first_of("_-");
    // Without a separator cut is npos and substr keeps the whole name. The match is exact, so
    // "eng" or an empty locale ends as Unknown.
    std::string lang = lower.substr(0, cut);

    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 8> kLanguages{{
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},  {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},     {"pt", SystemLanguage::Portuguese},
    }};
    for (const auto& [code, language] : kLanguages)
        if (lang == code) return language;
    if (lang != "zh") return SystemLanguage::Unknown;

    // Chinese: look at every subtag after the language ("zh_Hant_TW", "zh-CN").
    std::string_view rest = cut == std::string::npos ? std::string_view{} : std::string_view(lower).substr(cut + 1);
    while (!rest.empty()) {
        std::size_t next = rest.find_first_of("_-");
        std::string_view tag = rest.substr(0, next);
        // The first recognised subtag wins: "zh-Hans-HK" is Simplified because "hans" comes before
        // "hk". Others are passed over.
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
        if (tag == "hans" || tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    // Reached by a bare "zh" or when no subtag was recognised.
    return SystemLanguage::Chinese;
}

} // namespace engine
