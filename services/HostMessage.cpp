/*
 * Parses host messages into a numeric type and a text payload. Each check that fails returns
 * through one helper, which fills the optional error text.
 */
#include "services/HostMessage.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace game {
namespace {
// The text form of a member: a string as it is, null as empty, anything else as compact JSON.
std::string TextForm(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<HostMessage> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// Decimal text as a 32-bit integer: surrounding blanks, an optional sign and digits.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (first != last && blank(*first)) ++first;
    while (first != last && blank(last[-1])) --last;
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand. The second
    // check refuses "+-5", which would otherwise read as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12a" and "1.5" are refused, and 2147483648 fails as out of
    // range.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}
} // namespace

std::optional<HostMessage> ParseHostMessage(const std::string& data, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    nlohmann::json root = nlohmann::json::parse(data, nullptr, false);
    if (root.is_discarded()) return Fail(error, "not JSON");
    if (!root.is_object()) return Fail(error, "not a JSON object");
    auto type = root.find("type");
    auto msg = root.find("msg");
    if (type == root.end() || msg == root.end()) return Fail(error, "missing \"type\" or \"msg\"");
    if (!type->is_string() && !type->is_number()) return Fail(error, "\"type\" is not a number");
    // Numbers and strings share one route through text, so 7, "7" and " 7 " all give 7, while 7.0
    // becomes "7.0" and is refused.
    auto parsed = ParseInt32(TextForm(*type));
    if (!parsed) return Fail(error, "\"type\" is not a 32-bit integer");
    return HostMessage{*parsed, TextForm(*msg)};
}

} // namespace game
