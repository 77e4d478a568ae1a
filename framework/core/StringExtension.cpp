/*
 * Turns configuration-style text into flags, 32-bit numbers and arrays of them. A number is
 * trimmed, loses a leading plus, goes through from_chars and must then be used up to its last
 * character. The array methods share one Split template and pass it the matching single-value
 * conversion, so a bad piece fails with the same exception as a bad single value and no partial
 * array is returned.
 */
#include "framework/core/StringExtension.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace game {

namespace {

const char* const FORMAT_ERROR = "Input string was not in a correct format.";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading '-' but not a '+'; drop a '+' that a sign may be.
std::string_view StripPlus(std::string_view text) {
    // "+5" becomes "5". A lone "+" and "+-5" keep their plus, so from_chars rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T, typename Convert>
std::vector<T> Split(std::string_view text, char separator, Convert convert) {
    std::vector<T> out;
    // Trimming only decides whether there is anything to split; the pieces are cut from the
    // untrimmed text.
    if (Trim(text).empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        out.push_back(convert(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        // After a trailing separator start equals the length, which substr still accepts: "5,"
        // gives the pieces "5" and "", and the empty one makes a number conversion throw.
        start = end + 1;
    }
    return out;
}

} // namespace

// No trimming and no exception here, unlike the numbers: " 1" is false, so "1, 1" split at commas
// gives true, false.
bool StringExtension::ToBool(std::string_view text) { return text == "1"; }

std::int32_t StringExtension::ToInt(std::string_view text) {
    std::string_view t = StripPlus(Trim(text));
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
    // Tested before the format, so "99999999999x" is reported as out of range although it also has
    // a stray letter.
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("Value was either too large or too small for an Int32.");
    // from_chars stops quietly at the first character it can't use. For "12a" it yields 12 with
    // ptr at the "a", and only the comparison with the end rejects the text.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) throw std::invalid_argument(FORMAT_ERROR);
    return value;
}

float StringExtension::ToFloat(std::string_view text) {
    std::string_view t = StripPlus(Trim(text));
    float value = 0;
    // The general format takes both plain and exponent notation, so "1.5" and "1e3" are both read.
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("Value was either too large or too small for a Single.");
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) throw std::invalid_argument(FORMAT_ERROR);
    return value;
}

std::vector<bool> StringExtension::ToBoolArray(std::string_view text, char separator) {
    return Split<bool>(text, separator, [](std::string_view piece) { return ToBool(piece); });
}

std::vector<std::int32_t> StringExtension::ToIntArray(std::string_view text, char separator) {
    return Split<std::int32_t>(text, separator, [](std::string_view piece) { return ToInt(piece); });
}

std::vector<float> StringExtension::ToFloatArray(std::string_view text, char separator) {
    return Split<float>(text, separator, [](std::string_view piece) { return ToFloat(piece); });
}

} // namespace game
