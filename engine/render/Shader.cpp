/*
 * Keeps one table of shaders by name, seeded with the built-in ones on first use and extended by
 * Register, so repeated lookups of a name share one instance.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Shaders() {
    static std::map<std::string, std::shared_ptr<Shader>> s = [] {
        std::map<std::string, std::shared_ptr<Shader>> m;
        for (const char* n : {"UI/Default", "Sprites/Default", "Standard", "Unlit/Color", "Unlit/Texture"})
            m.emplace(n, std::make_shared<Shader>(n));
        return m;
    }();
    return s;
}
} // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& m = Shaders();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Registering a name already in the table, built-in ones included, returns the existing instance,
// so pointers handed out earlier stay the current ones.
std::shared_ptr<Shader> Shader::Register(const std::string& name) {
    auto& m = Shaders();
    auto it = m.find(name);
    if (it != m.end()) return it->second;
    return m.emplace(name, std::make_shared<Shader>(name)).first->second;
}

MaterialPtr Shader::NewMaterial() const {
    auto m = std::make_shared<Material>(name);
    m->set_name(name);
    m->SetColor("_Color", Color::white());
    return m;
}

} // namespace engine
