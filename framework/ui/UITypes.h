#pragma once
#include <cstdint>
#include <string>

namespace game {

// The screens. Demo, Demo2 and Demo3 have no registration.
enum class PanelType : std::int32_t {
    Demo = 0,
    Demo2 = 1,
    Demo3 = 2,
    Main = 3,
    Game = 4,
    GetCoin = 5,
    GetMoto = 6,
    Message = 7,
    SwitchSplash = 8,
    Revival = 9,
    WinFaill = 10,
    PausePanel = 11,
    SettingPanel = 12,
    Loading = 13,
    NetError = 14,
    LoadingTips = 15,
    NoAd = 16,
    NPCTips = 17,
    UIEffect = 18,
};

// The canvas layers, back to front.
enum class CanvasType : std::int32_t {
    Cache = 0,
    Low = 1,
    Mid = 2,
    Height = 3,
    Top = 4,
    Notice = 5,
};

// The enumerator's name ("Main"); the number as text for a value outside the enumeration.
std::string ToString(PanelType type);
std::string ToString(CanvasType type);

// "{0}" in a message replaced by the argument.
std::string FormatMessage(const std::string& pattern, const std::string& arg0);
std::string FormatMessage(const std::string& pattern, const std::string& arg0, const std::string& arg1);

} // namespace game
