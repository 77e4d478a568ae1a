#include "data/save/CustomUtlis.h"

#include "data/tables/TableTool.h"

#include <algorithm>

namespace game {

int32_t CustomUtlis::CalculatePlayerLv(int32_t exp) {
    int32_t level = 1;
    int64_t required = 0; // a 64-bit sum: long tables must not wrap
    for (const auto& row : TableTool::Tables()->exp.Data) {
        if (exp >= required) level = std::max(level, row->id);
        required += row->upExp;
    }
    return level;
}

} // namespace game
