/*
 * Takes the first band that holds the ratio, so 0.95 earns S, not A.
 */
#include "data/config/GameConfig.h"

namespace game {

GradeType GameConfig::CalculateGrade(float tpRatio) {
    for (const auto& band : GradeSettings)
        if (band.Min <= tpRatio && tpRatio <= band.Max) return band.Grade;
    return GradeType::D;
}

} // namespace game
