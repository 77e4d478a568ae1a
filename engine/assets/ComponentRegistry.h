#pragma once
// The component types that templates and scenes may name, each with a factory and the setters
// of its authored fields. Building a node tree never creates a type the registry does not hold.
//
// Field values in the node-tree JSON:
//   numbers, booleans, texts                    -> the plain value
//   [x, y], [x, y, z], [x, y, z, w]             -> Vector2, Vector3, Vector4 / Quaternion
//   [r, g, b, a] or [r, g, b]                   -> Color
//   {"$asset": "address"}                        -> a packaged asset (loaded with the template)
//   {"$node": "A/B"}                             -> an object of the same tree, by path from its
//                                                   root ("" is the root itself)
//   {"$node": "A/B", "component": "Type"}        -> a component on that object (registered name)
//   [ ... ]                                      -> a list of any of the above
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// What a field setter may resolve while a tree is built.
class BuildContext {
public:
    virtual ~BuildContext() = default;
    // The asset a {"$asset": ...} value names; throws when it is not one of the tree's assets.
    virtual std::shared_ptr<Asset> ResolveAsset(const Json& value) const = 0;
    // The object a {"$node": ...} value names; throws when the path names no object.
    virtual Ref<GameObject> ResolveNode(const Json& value) const = 0;
    // The component a {"$node": ..., "component": ...} value names (empty when the object has none).
    Ref<Component> ResolveComponent(const Json& value) const;
};

// Reads one field value of type T.
template <typename T, typename = void>
struct FieldCodec;

template <typename T>
T ReadField(const Json& v, const BuildContext& ctx) { return FieldCodec<T>::Read(v, ctx); }

class ComponentType {
public:
    using Setter = std::function<void(Component&, const Json&, const BuildContext&)>;
    const std::string& name() const { return name_; }
    bool isTransform() const { return isTransform_; }
    std::type_index type() const { return type_; }
    bool HasField(const std::string& field) const { return setters_.count(field) != 0; }
    Component* AddTo(GameObject& go) const { return add_(go); }
    // Sets one authored field; throws std::runtime_error for an unknown field or a bad value.
    void SetField(Component& c, const std::string& field, const Json& value, const BuildContext& ctx) const;
    bool Is(const Component& c) const { return is_(c); }

private:
    template <typename T> friend class ComponentTypeBuilder;
    friend class ComponentRegistry;
    ComponentType(std::string n, std::type_index t) : name_(std::move(n)), type_(t) {}
    std::string name_;
    std::type_index type_;
    bool isTransform_ = false;
    std::function<Component*(GameObject&)> add_;
    std::function<bool(const Component&)> is_;
    std::map<std::string, Setter> setters_;
};

// Declares the fields of a registered type.
template <typename T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : t_(&t) {}
    // A field stored in a member, read with its codec.
    template <typename M>
    ComponentTypeBuilder& Field(const std::string& name, M T::*member) {
        t_->setters_[name] = [member](Component& c, const Json& v, const BuildContext& ctx) {
            static_cast<T&>(c).*member = ReadField<M>(v, ctx);
        };
        return *this;
    }
    // A field with its own setter.
    ComponentTypeBuilder& Field(const std::string& name, std::function<void(T&, const Json&, const BuildContext&)> set) {
        t_->setters_[name] = [set = std::move(set)](Component& c, const Json& v, const BuildContext& ctx) {
            set(static_cast<T&>(c), v, ctx);
        };
        return *this;
    }

private:
    ComponentType* t_;
};

class ComponentRegistry {
public:
    // Registers T under `name` (again: the same entry, for adding fields). A name already taken
    // by another type throws std::logic_error.
    template <typename T>
    static ComponentTypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType& t = Insert(name, std::type_index(typeid(T)));
        t.isTransform_ = std::is_base_of_v<Transform, T>;
        t.add_ = [](GameObject& go) -> Component* { return go.AddComponent<T>().get(); };
        t.is_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return ComponentTypeBuilder<T>(t);
    }
    // The registered type, or nullptr.
    static const ComponentType* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static ComponentType& Insert(const std::string& name, std::type_index type);
};

// ---- codecs ----

namespace detail {
[[noreturn]] void FieldError(const std::string& what, const Json& v);
float JsonFloat(const Json& v);
const Json& JsonArrayOf(const Json& v, std::size_t minSize, std::size_t maxSize, const char* what);
} // namespace detail

template <> struct FieldCodec<bool> {
    static bool Read(const Json& v, const BuildContext&) {
        if (!v.is_boolean()) detail::FieldError("a boolean", v);
        return v.get<bool>();
    }
};
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T Read(const Json& v, const BuildContext&) {
        if (!v.is_number_integer()) detail::FieldError("an integer", v);
        return v.get<T>();
    }
};
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T Read(const Json& v, const BuildContext&) {
        if (!v.is_number_integer()) detail::FieldError("an enumeration number", v);
        return static_cast<T>(v.get<std::underlying_type_t<T>>());
    }
};
template <> struct FieldCodec<float> {
    static float Read(const Json& v, const BuildContext&) { return detail::JsonFloat(v); }
};
template <> struct FieldCodec<double> {
    static double Read(const Json& v, const BuildContext&) {
        if (!v.is_number()) detail::FieldError("a number", v);
        return v.get<double>();
    }
};
template <> struct FieldCodec<std::string> {
    static std::string Read(const Json& v, const BuildContext&) {
        if (!v.is_string()) detail::FieldError("a text", v);
        return v.get<std::string>();
    }
};
template <> struct FieldCodec<Vector2> {
    static Vector2 Read(const Json& v, const BuildContext&) {
        const Json& a = detail::JsonArrayOf(v, 2, 2, "[x, y]");
        return {detail::JsonFloat(a[0]), detail::JsonFloat(a[1])};
    }
};
template <> struct FieldCodec<Vector3> {
    static Vector3 Read(const Json& v, const BuildContext&) {
        const Json& a = detail::JsonArrayOf(v, 3, 3, "[x, y, z]");
        return {detail::JsonFloat(a[0]), detail::JsonFloat(a[1]), detail::JsonFloat(a[2])};
    }
};
template <> struct FieldCodec<Vector4> {
    static Vector4 Read(const Json& v, const BuildContext&) {
        const Json& a = detail::JsonArrayOf(v, 4, 4, "[x, y, z, w]");
        return {detail::JsonFloat(a[0]), detail::JsonFloat(a[1]), detail::JsonFloat(a[2]), detail::JsonFloat(a[3])};
    }
};
template <> struct FieldCodec<Color> {
    static Color Read(const Json& v, const BuildContext&) {
        const Json& a = detail::JsonArrayOf(v, 3, 4, "[r, g, b, a]");
        return {detail::JsonFloat(a[0]), detail::JsonFloat(a[1]), detail::JsonFloat(a[2]),
                a.size() > 3 ? detail::JsonFloat(a[3]) : 1.0f};
    }
};
template <typename A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::shared_ptr<A> Read(const Json& v, const BuildContext& ctx) {
        if (v.is_null()) return nullptr;
        auto a = ctx.ResolveAsset(v);
        auto t = std::dynamic_pointer_cast<A>(a);
        if (a && !t) detail::FieldError("an asset of another type", v);
        return t;
    }
};
template <> struct FieldCodec<Ref<GameObject>> {
    static Ref<GameObject> Read(const Json& v, const BuildContext& ctx) {
        if (v.is_null()) return {};
        return ctx.ResolveNode(v);
    }
};
template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static Ref<C> Read(const Json& v, const BuildContext& ctx) {
        if (v.is_null()) return {};
        auto c = ctx.ResolveComponent(v);
        Ref<C> t = RefCast<C>(c);
        if (c && !t) detail::FieldError("a component of another type", v);
        return t;
    }
};
template <typename E>
struct FieldCodec<std::vector<E>> {
    static std::vector<E> Read(const Json& v, const BuildContext& ctx) {
        if (!v.is_array()) detail::FieldError("a list", v);
        std::vector<E> out;
        out.reserve(v.size());
        for (const auto& e : v) out.push_back(ReadField<E>(e, ctx));
        return out;
    }
};

} // namespace engine
