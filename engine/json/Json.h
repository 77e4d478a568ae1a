#pragma once
// Typed JSON records and the ordered dynamic tree.
//
// A record declares its members once, as name/reference pairs, and the same list drives reading
// and writing:
//
//     struct Song {
//         int32_t id = 0;
//         std::string title;
//         RR_JSON_FIELDS(s, v) { v("id", s.id); v("title", s.title); }
//     };
//
// Reading fills members by name: members the record lacks are ignored, absent (or null) members
// keep their defaults, maps with integer keys come from decimal member names, enumerations come
// from their numbers (or from their names where the enumeration lists them with
// RR_JSON_ENUM_NAMES). A malformed text or a value of the wrong type throws JsonError naming the
// member. `v.WriteOnly(name, member)` lists a member that is written but never read (values the
// program derives after loading).

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

// The dynamic tree: objects keep their members in insertion order.
using OrderedJson = nlohmann::ordered_json;

// Every failure of this layer: malformed text, a member of the wrong type, a missing required member.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Marks a member that must be present (and not null).
struct RequiredTag {};
inline constexpr RequiredTag required{};

// Deepest nesting accepted in a text; deeper texts are refused before parsing.
inline constexpr int kMaxDepth = 256;

// Parses a text into the ordered dynamic tree; throws JsonError on a malformed or too deep text.
OrderedJson ParseTree(std::string_view text);

// Compact text of a tree. Invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const OrderedJson& tree, int indent = -1);

// The text form of a member of an object: a string's contents, a number's decimal text,
// "True"/"False" for a boolean, the compact text of an object or array. Empty when the tree is not
// an object or the member is absent or null.
std::optional<std::string> TextOf(const OrderedJson& tree, std::string_view member);

// The double closest to the shortest decimal text of a float (0.1f becomes 0.1, not 0.10000000149...).
double ShortestDouble(float value);

#define RR_JSON_FIELDS(s, v) template <class RrJsonSelf, class RrJsonVisitor> static void Fields(RrJsonSelf& s, RrJsonVisitor& v)

// Lets an enumeration be read from its names as well as its numbers. Use at the enumeration's
// namespace scope: RR_JSON_ENUM_NAMES(Kind, {Kind::A, "A"}, {Kind::B, "B"})
#define RR_JSON_ENUM_NAMES(E, ...)                                                              \
    inline std::span<const std::pair<E, std::string_view>> JsonEnumNames(E) {                  \
        static constexpr std::pair<E, std::string_view> names[] = {__VA_ARGS__};               \
        return names;                                                                           \
    }

namespace detail {

// Where a value sits in the text, for error messages; lives on the stack while reading.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
    std::string str() const;
};

[[noreturn]] void Fail(const Path& path, const std::string& what);
[[noreturn]] void FailType(const Path& path, const char* expected, const char* found);
nlohmann::json ParseRecords(std::string_view text);

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// Accepts any member list, to detect records.
struct ProbeVisitor {
    template <class T> void operator()(const char*, T&) {}
    template <class T> void operator()(const char*, T&, RequiredTag) {}
    template <class T> void WriteOnly(const char*, T&) {}
};

template <class T>
concept Record = requires(T& t, ProbeVisitor& p) { T::Fields(t, p); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { JsonEnumNames(e); };

template <class J, class T> void Read(const J& j, T& out, const Path& path);

template <class J, class I> I ReadInteger(const J& j, const Path& path) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(L::max())) Fail(path, "number " + std::to_string(u) + " is out of range");
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        auto v = j.template get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max()))
                Fail(path, "number " + std::to_string(v) + " is out of range");
        } else {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max()))
                Fail(path, "number " + std::to_string(v) + " is out of range");
        }
        return static_cast<I>(v);
    }
    if (j.is_number_float()) {
        double d = j.template get<double>();
        const double limit = std::ldexp(1.0, L::digits);
        const double low = std::is_signed_v<I> ? -limit : 0.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= limit)
            Fail(path, "expected an integer, found " + j.dump());
        return static_cast<I>(d);
    }
    FailType(path, "an integer", j.type_name());
}

template <class K> K ParseKey(const std::string& text, const Path& path);

template <class J, class T> void ReadRecord(const J& j, T& out, const Path& path);

template <class J, class T> void Read(const J& j, T& out, const Path& path) {
    if constexpr (IsOptional<T>::value) {
        if (j.is_null()) { out.reset(); return; }
        typename T::value_type value{};
        Read(j, value, path);
        out = std::move(value);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) { out.reset(); return; }
        auto value = std::make_shared<std::remove_const_t<typename T::element_type>>();
        Read(j, *value, path);
        out = std::move(value);
    } else if (j.is_null()) {
        // null reads as absent: the member keeps its default
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) FailType(path, "a boolean", j.type_name());
        out = j.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<J, T>(j, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) FailType(path, "a number", j.type_name());
        double d = j.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                Fail(path, "number " + j.dump() + " is out of range for a float");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) FailType(path, "text", j.type_name());
        out = j.template get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (j.is_number()) {
            out = static_cast<T>(ReadInteger<J, U>(j, path));
        } else if (j.is_string()) {
            if constexpr (NamedEnum<T>) {
                const auto& name = j.template get_ref<const std::string&>();
                for (const auto& [value, text] : JsonEnumNames(T{})) {
                    if (text == name) { out = value; return; }
                }
                Fail(path, "'" + name + "' is not a value of the enumeration");
            } else {
                FailType(path, "an enumeration number", j.type_name());
            }
        } else {
            FailType(path, "an enumeration number", j.type_name());
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) FailType(path, "a list", j.type_name());
        T list;
        list.reserve(j.size());
        std::size_t i = 0;
        for (const auto& element : j) {
            Path here{&path, {}, i++, true};
            typename T::value_type value{};
            Read(element, value, here);
            list.push_back(std::move(value));
        }
        out = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) FailType(path, "an object", j.type_name());
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            Path here{&path, it.key(), 0, false};
            auto key = ParseKey<typename T::key_type>(it.key(), here);
            typename T::mapped_type value{};
            Read(it.value(), value, here);
            map.insert_or_assign(std::move(key), std::move(value));
        }
        out = std::move(map);
    } else if constexpr (Record<T>) {
        ReadRecord(j, out, path);
    } else {
        static_assert(sizeof(T) == 0, "type is not readable from JSON");
    }
}

template <class K> K ParseKey(const std::string& text, const Path& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_integral_v<K>) {
        // Decimal text only: an optional minus sign and digits.
        std::size_t i = 0;
        bool negative = false;
        if (i < text.size() && text[i] == '-') { negative = true; ++i; }
        if (i == text.size()) Fail(path, "key '" + text + "' is not a decimal integer");
        using L = std::numeric_limits<K>;
        // Accumulate towards the sign so the lowest value parses without overflow.
        K value = 0;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c < '0' || c > '9') Fail(path, "key '" + text + "' is not a decimal integer");
            int digit = c - '0';
            if (negative) {
                if (!std::is_signed_v<K> || value < (L::min() + digit) / 10)
                    Fail(path, "key '" + text + "' is out of range");
                value = static_cast<K>(value * 10 - digit);
            } else {
                if (value > (L::max() - digit) / 10) Fail(path, "key '" + text + "' is out of range");
                value = static_cast<K>(value * 10 + digit);
            }
        }
        return value;
    } else {
        static_assert(sizeof(K) == 0, "map keys must be text or integers");
    }
}

template <class J> class ReadVisitor {
public:
    ReadVisitor(const J& object, const Path& path) : object_(object), path_(path) {}
    template <class T> void operator()(const char* name, T& member) { Member(name, member, false); }
    template <class T> void operator()(const char* name, T& member, RequiredTag) { Member(name, member, true); }
    template <class T> void WriteOnly(const char*, T&) {}

private:
    template <class T> void Member(const char* name, T& member, bool isRequired) {
        Path here{&path_, name, 0, false};
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) {
            if (isRequired) Fail(here, "required member is missing");
            return;
        }
        Read(*it, member, here);
    }
    const J& object_;
    const Path& path_;
};

template <class J, class T> void ReadRecord(const J& j, T& out, const Path& path) {
    if (!j.is_object()) FailType(path, "an object", j.type_name());
    ReadVisitor<J> visitor(j, path);
    T::Fields(out, visitor);
}

template <class T> OrderedJson Write(const T& value);

class WriteVisitor {
public:
    explicit WriteVisitor(OrderedJson& object) : object_(object) {}
    template <class T> void operator()(const char* name, const T& member) { object_[name] = Write(member); }
    template <class T> void operator()(const char* name, const T& member, RequiredTag) { object_[name] = Write(member); }
    template <class T> void WriteOnly(const char* name, const T& member) { object_[name] = Write(member); }

private:
    OrderedJson& object_;
};

template <class T> OrderedJson Write(const T& value) {
    if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return value ? Write(*value) : OrderedJson(nullptr);
    } else if constexpr (std::is_same_v<T, bool>) {
        return OrderedJson(value);
    } else if constexpr (std::is_integral_v<T>) {
        return OrderedJson(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(ShortestDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return OrderedJson(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return OrderedJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return OrderedJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        OrderedJson list = OrderedJson::array();
        for (const auto& element : value) list.push_back(Write(element));
        return list;
    } else if constexpr (IsMap<T>::value) {
        OrderedJson object = OrderedJson::object();
        for (const auto& [key, element] : value) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                object[key] = Write(element);
            } else {
                object[std::to_string(key)] = Write(element);
            }
        }
        return object;
    } else if constexpr (Record<T>) {
        OrderedJson object = OrderedJson::object();
        WriteVisitor visitor(object);
        T::Fields(value, visitor);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "type is not writable as JSON");
    }
}

} // namespace detail

// Fills a value (a record, a list, a map, ...) from a parsed tree.
template <class T, class J> T FromTree(const J& tree) {
    T value{};
    detail::Path root;
    detail::Read(tree, value, root);
    return value;
}

// Parses a text into a value. Throws JsonError on malformed text or a wrongly typed member.
template <class T> T FromJson(std::string_view text) {
    return FromTree<T>(detail::ParseRecords(text));
}

// A value as a tree, members in declared order.
template <class T> OrderedJson ToTree(const T& value) { return detail::Write(value); }

// A value as JSON text: compact by default, indented with `indent` spaces when it is 0 or more.
template <class T> std::string ToJson(const T& value, int indent = -1) { return Dump(ToTree(value), indent); }

} // namespace engine::json
