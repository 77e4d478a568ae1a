#pragma once
#include <cstdint>

namespace game {

class CustomUtlis {
public:
    // The player level for a total experience: the highest level id of the experience table
    // whose requirement (the sum of upExp of the rows before it, in table order) the total
    // reaches; 1 when no higher level is reached.
    static int32_t CalculatePlayerLv(int32_t exp);
};

} // namespace game
