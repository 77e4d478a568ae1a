#include "engine/json/Json.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace engine::json {

namespace {

// Refuses texts nested deeper than kMaxDepth before they reach the parser, so no later recursive
// walk (copy, dump, record reading) can run out of stack.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw JsonError("malformed JSON: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

template <class J> J ParseChecked(std::string_view text) {
    CheckDepth(text);
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string("malformed JSON: ") + e.what());
    }
}

} // namespace

OrderedJson ParseTree(std::string_view text) { return ParseChecked<OrderedJson>(text); }

std::string Dump(const OrderedJson& tree, int indent) {
    return tree.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> TextOf(const OrderedJson& tree, std::string_view member) {
    if (!tree.is_object()) return std::nullopt;
    auto it = tree.find(member);
    if (it == tree.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return std::string(it->get<bool>() ? "True" : "False");
    return Dump(*it);
}

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

namespace detail {

std::string Path::str() const {
    std::vector<const Path*> chain;
    for (const Path* p = this; p && p->parent; p = p->parent) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& p = **it;
        if (p.isIndex) {
            text += '[' + std::to_string(p.index) + ']';
        } else {
            if (!text.empty()) text += '.';
            text += p.key;
        }
    }
    return text;
}

void Fail(const Path& path, const std::string& what) {
    std::string where = path.str();
    if (where.empty()) throw JsonError("JSON root: " + what);
    throw JsonError("JSON member '" + where + "': " + what);
}

void FailType(const Path& path, const char* expected, const char* found) {
    Fail(path, std::string("expected ") + expected + ", found " + found);
}

nlohmann::json ParseRecords(std::string_view text) { return ParseChecked<nlohmann::json>(text); }

} // namespace detail

} // namespace engine::json
