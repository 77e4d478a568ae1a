#pragma once
#include <cstdint>

namespace game {

// The outcome of a load.
enum class ResultState : int32_t { None = 0, Success = 1, Fail = 2 };

} // namespace game
