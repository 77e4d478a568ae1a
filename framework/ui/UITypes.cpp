/*
 * Turns the two UI enumerations into text and fills numbered placeholders in message patterns.
 * Both enum conversions look a name up by the enumerator's number.
 */
#include "framework/ui/UITypes.h"

namespace game {

std::string ToString(PanelType type) {
    // Position is the enumerator's value: names[3] is "Main" because PanelType::Main is 3.
    // Inserting or reordering a name without the same change in the enumeration shifts every later
    // result.
    static const char* const names[] = {"Demo",   "Demo2",       "Demo3",     "Main",         "Game",
                                        "GetCoin", "GetMoto",    "Message",   "SwitchSplash", "Revival",
                                        "WinFaill", "PausePanel", "SettingPanel", "Loading",   "NetError",
                                        "LoadingTips", "NoAd",   "NPCTips",   "UIEffect"};
    auto i = static_cast<std::int32_t>(type);
    if (i >= 0 && i < static_cast<std::int32_t>(std::size(names))) return names[i];
    return std::to_string(i);
}

std::string ToString(CanvasType type) {
    static const char* const names[] = {"Cache", "Low", "Mid", "Height", "Top", "Notice"};
    auto i = static_cast<std::int32_t>(type);
    if (i >= 0 && i < static_cast<std::int32_t>(std::size(names))) return names[i];
    return std::to_string(i);
}

namespace {
std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the marker is not
    // expanded again and the loop ends.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}
} // namespace

std::string FormatMessage(const std::string& pattern, const std::string& arg0) { return Replace(pattern, "{0}", arg0); }

std::string FormatMessage(const std::string& pattern, const std::string& arg0, const std::string& arg1) {
    return Replace(Replace(pattern, "{0}", arg0), "{1}", arg1);
}

} // namespace game
