#pragma once
#include "framework/core/Interfaces.h"

#include <cstdint>
#include <string>

namespace game {

// The identifiers of the event bus. Payloads travel as one std::any; an empty any is "none".
enum class EventID : std::int32_t {
    Test = 0,
    SimpleCmd = 1,
    EntryTutorialLevel = 2,
    EnterSplashRecommendLevel = 3,
    OpenPanel = 4,
    ClosePanel = 5,
    OpenSubPanel = 6,
    LoadUiModel = 7,
    ShowStartTips = 8,
    TutorialNotice = 9,
    PlayFlyCoin = 10,
    ZValueChanged = 11,
    StartMoving = 12,
    OnFollowTimeChanged = 13,
    OnMotoLean = 14,
    OnTriggerPlatform = 15,
    StartGame = 16,
    OnStartGame = 17,
    OnMotoDropDown = 18,
    TriggerPerfect = 19,
    TriggerGreat = 20,
    TriggerMiss = 21,
    OnSongProgressChanged = 22,
    OnScoreBlackboardChanged = 23,
    FinishCG = 24,
    Dead = 25,
    OnBackMain = 26,
    PlayMotoJumpDoneFx = 27,
    PlayRoadFollowPlaneEffect = 28,
    PlayRimEffect = 29,
    PlayToneFx = 30,
    OnDragInput = 31,
    ShakeCamera = 32,
    GameFail = 33,
    GameWin = 34,
    GamePause = 35,
    GameResume = 36,
    GameRevivel = 37,
    GameRetry = 38,
};

inline constexpr std::int32_t EVENT_ID_COUNT = 39;

// The enumerator's name ("ZValueChanged"); the decimal value for one outside the list.
std::string EventIDName(EventID id);

} // namespace game
