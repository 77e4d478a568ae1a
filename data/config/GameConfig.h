#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <limits>

namespace game {

// Result grades, best first.
enum class GradeType : int32_t { S = 1, A = 2, B = 3, C = 4, D = 5 };

// One grade band: ratios from Min to Max, both inclusive.
struct GradeSetting {
    GradeType Grade;
    float Min;
    float Max;
    constexpr GradeSetting(GradeType grade, float min, float max) : Grade(grade), Min(min), Max(max) {}
};

// Gameplay constants, reward amounts and the grade bands.
class GameConfig {
public:
    static constexpr float BUILDING_GAP_MIN = 15.0f;
    static constexpr float BUILDING_GAP_MAX = 25.0f;
    static constexpr float SAME_LIGHT_TONE_DELAY_MS = 300.0f;
    static constexpr float SAME_LIGHT_TONE_DELAY_MS_TUTORIAL = 500.0f;
    static constexpr float NEAR_LIGHT_TONE_MS = 1000.0f;
    static constexpr float NEAR_LIGHT_TONE_MS_TUTORIAL = std::numeric_limits<float>::max();   // no limit
    static constexpr float TUNNEL_BONE_LENGTH = 6.0f;
    static constexpr float ELEMENT_GENERATE_RANGE = 1200.0f;
    static constexpr float ELEMENT_DISAPPEAR_RANGE = -100.0f;
    static constexpr float TONE_LIGHT_TRIGGER_SIZE = 0.75f;
    static constexpr float TONE_LIGHT_PERFECT_TRIGGER_SIZE = 0.4f;
    static constexpr float TONE_OBSTACLE_TRIGGER_SIZE = 1.45f;
    static constexpr float MOTO_MOVING_RANGE = 2.9f;
    static constexpr float PLATFORM_JUMP_HIGH_FACTOR = 0.1f;
    static constexpr float PLATFORM_EXPAND_TIME = 0.1f;
    static constexpr float PLATFORM_ANGLE_LOW = -40.0f;
    static constexpr float PLATFORM_ANGLE_HIGH = -40.0f;
    static constexpr float HIGH_TONE_PLATFORM_OFFSET = 50.0f;
    static constexpr float SKY_BOX_COLOR_TWINKLE_TIME = 0.5f;
    static constexpr float ROAD_FOLLOW_PLANE_LENGTH = 120.0f;
    static constexpr float ROAD_FOLLOW_PLANE_WIDTH = 4.75f;
    static constexpr int32_t DEFAULT_UNLOCK_MOTO_ID = 2;
    static constexpr int32_t AD_GET_COIN_COUNT = 100;
    static constexpr int32_t FREE_COIN_COUNT = 200;
    static constexpr int32_t PERFECT_SCORE = 10;
    static constexpr int32_t GREAT_SCORE = 6;
    static constexpr int32_t MAX_COIN_LEVEL = 50;
    static constexpr int32_t MAX_EXP_LEVEL = 110;
    static constexpr float EXP_PROCESS_FACTOR = 0.6f;   // share of ride experience paid for progress

    static constexpr engine::Vector2 ENV_BEGIN_Z_RANGE{0.0f, 0.0f};
    static constexpr float PLATFORM_TONE_OFFSET = 1.0f;
    static constexpr engine::Color SKY_BOX_COLOR_NORMAL{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color SKY_BOX_COLOR_SPECIAL_1{176.0f / 255.0f, 94.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    static constexpr engine::Color SKY_BOX_COLOR_SPECIAL_2{149.0f / 255.0f, 76.0f / 255.0f, 67.0f / 255.0f, 1.0f};
    // Steering axis sensitivity is lerped over this range by the sensitivity setting.
    static constexpr engine::Vector2 SENSITIVE_RANGE{10.0f, 30.0f};

    // Tried in this order; neighbouring bands share their edges, so an edge gets the better grade.
    static constexpr std::array<GradeSetting, 5> GradeSettings{{
        {GradeType::S, 0.95f, 1.0f},
        {GradeType::A, 0.85f, 0.95f},
        {GradeType::B, 0.75f, 0.85f},
        {GradeType::C, 0.65f, 0.75f},
        {GradeType::D, 0.0f, 0.65f},
    }};

    // The grade of a hit ratio: the first band holding it; D for a ratio outside 0..1 or NaN.
    static GradeType CalculateGrade(float tpRatio);
};

} // namespace game
