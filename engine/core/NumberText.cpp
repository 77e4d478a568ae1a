/*
 * Rearranges the shortest round-trip digits from std::to_chars into fixed or exponent notation.
 * FormatValue answers NaN and infinity itself, so Format can count on an 'e' and at least one
 * digit in its input.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// `scientific` holds the shortest text in the form "-d.ddde[+-]x"; `precision` is the runtime's
// default significant-digit count of the type.
std::string Format(const char* begin, const char* end, int precision) {
    std::string text(begin, end);
    std::string sign;
    if (!text.empty() && text[0] == '-') { sign = "-"; text.erase(0, 1); }
    auto e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // The sign is kept, so negative zero gives "-0".
    if (digits == "0") return sign + "0";
    const int count = static_cast<int>(digits.size());
    const int pointPos = exponent + 1; // digits before the decimal point
    const int maxDigits = count > precision ? count : precision;
    // For floats (precision 7), 1e+07 has pointPos 8 and becomes "1E+07", while nine significant
    // digits raise the limit to 9. At the small end 1e-04 has pointPos -3 and stays "0.0001";
    // 1e-05 has -4 and becomes "1E-05".
    if (pointPos > maxDigits || pointPos < -3) {
        std::string out = sign + digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        int x = pointPos - 1;
        out += x < 0 ? "E-" : "E+";
        std::string xs = std::to_string(x < 0 ? -x : x);
        if (xs.size() < 2) xs = "0" + xs;
        return out + xs;
    }
    if (pointPos <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    // 1.2e+03 has digits "12" and pointPos 4, so two zeros are appended: "1200". 1.234e+02 has
    // pointPos 3 and falls through to "123.4".
    if (pointPos >= count) return sign + digits + std::string(static_cast<std::size_t>(pointPos - count), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(pointPos)) + "." + digits.substr(static_cast<std::size_t>(pointPos));
}

template <class T> std::string FormatValue(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return Format(buffer, result.ptr, precision);
}

} // namespace

std::string FormatFloat(float value) { return FormatValue(value, 7); }
std::string FormatDouble(double value) { return FormatValue(value, 15); }

} // namespace engine
