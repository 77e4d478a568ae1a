#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

namespace engine {
namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>> types;
};
Registry& Reg() {
    static Registry r;
    return r;
}
} // namespace

namespace detail {
void RegisterAnimationComponents();
void RegisterUIComponents();
} // namespace detail

namespace {
// The engine's own component types, registered on first look-up.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    detail::RegisterAnimationComponents();
    detail::RegisterUIComponents();
}
} // namespace

namespace detail {
void FieldError(const std::string& what, const Json& v) {
    throw std::runtime_error("expected " + what + ", found " + v.dump());
}
float JsonFloat(const Json& v) {
    if (!v.is_number()) FieldError("a number", v);
    return v.get<float>();
}
const Json& JsonArrayOf(const Json& v, std::size_t minSize, std::size_t maxSize, const char* what) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) FieldError(what, v);
    return v;
}
} // namespace detail

Ref<Component> BuildContext::ResolveComponent(const Json& value) const {
    Ref<GameObject> go = ResolveNode(value);
    if (!value.contains("component") || !value["component"].is_string())
        throw std::runtime_error("a component reference needs \"component\": " + value.dump());
    const std::string type = value["component"].get<std::string>();
    const ComponentType* t = ComponentRegistry::Find(type);
    if (!t) throw std::runtime_error("unknown component type \"" + type + "\"");
    for (auto& c : go->components())
        if (c->alive() && t->Is(*c)) return Ref<Component>(c.get());
    return {};
}

void ComponentType::SetField(Component& c, const std::string& field, const Json& value, const BuildContext& ctx) const {
    auto it = setters_.find(field);
    if (it == setters_.end()) throw std::runtime_error("\"" + name_ + "\" has no field \"" + field + "\"");
    try {
        it->second(c, value, ctx);
    } catch (const std::exception& e) {
        throw std::runtime_error("field \"" + field + "\" of \"" + name_ + "\": " + e.what());
    }
}

ComponentType& ComponentRegistry::Insert(const std::string& name, std::type_index type) {
    auto& types = Reg().types;
    auto it = types.find(name);
    if (it != types.end()) {
        if (it->second->type() != type)
            throw std::logic_error("component type name \"" + name + "\" is already registered for another type");
        return *it->second;
    }
    auto t = std::unique_ptr<ComponentType>(new ComponentType(name, type));
    ComponentType& ref = *t;
    types.emplace(name, std::move(t));
    return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    EnsureBuiltIns();
    auto& types = Reg().types;
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureBuiltIns();
    std::vector<std::string> out;
    for (auto& [n, t] : Reg().types) out.push_back(n);
    return out;
}

} // namespace engine
