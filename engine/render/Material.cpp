/*
 * Keeps the table of shaders by name and looks up material properties, with a neutral default for
 * names that were not set.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
// Filled with the built-in names on first use, so lookups work however early they come.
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

// Registering a known name, built-in ones included, returns the existing instance, so pointers
// handed out earlier stay shared.
std::shared_ptr<Shader> Shader::Register(const std::string& name) {
    auto& m = Shaders();
    auto it = m.find(name);
    if (it != m.end()) return it->second;
    return m.emplace(name, std::make_shared<Shader>(name)).first->second;
}

// Each kind has its own map, so one name may exist in several. A texture set to null still counts
// as present.
bool Material::HasProperty(const std::string& p) const {
    return floats_.count(p) || colors_.count(p) || vectors_.count(p) || textures_.count(p);
}
float Material::GetFloat(const std::string& p) const {
    // Uses find because operator[] would insert the missing name.
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}
Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::clear() : it->second;
}
Vector4 Material::GetVector(const std::string& p) const {
    auto it = vectors_.find(p);
    return it == vectors_.end() ? Vector4::zero() : it->second;
}
TexturePtr Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

} // namespace engine
