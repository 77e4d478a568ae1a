#pragma once
#include <string>

namespace engine {

// Default number text of the runtime the game was designed against: the shortest digits that read
// back to the same value, in fixed notation unless the decimal exponent is large ("1E+15",
// "1E-05"). Floats switch to the exponent form from 7 integer digits beyond the shortest digits,
// doubles from 15.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

} // namespace engine
