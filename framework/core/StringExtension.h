#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Texts to flags, numbers and arrays. Numbers are read in the C locale, never the device's.
class StringExtension {
public:
    // True only for the text "1".
    static bool ToBool(std::string_view text);
    // A decimal integer or float; surrounding white space is allowed. Anything else throws
    // std::invalid_argument, a value outside the 32-bit range std::out_of_range.
    static std::int32_t ToInt(std::string_view text);
    static float ToFloat(std::string_view text);

    // Empty for an empty or all-white-space text; otherwise split at every separator, every
    // piece converted (an empty piece fails like any other text that is not a number).
    static std::vector<bool> ToBoolArray(std::string_view text, char separator);
    static std::vector<std::int32_t> ToIntArray(std::string_view text, char separator);
    static std::vector<float> ToFloatArray(std::string_view text, char separator);
};

} // namespace game
