#pragma once
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A shader known by name. Find gives one shared instance per name for the built-in shaders
// ("UI/Default", "Sprites/Default", "Standard", "Unlit/Color", "Unlit/Texture") and for names
// registered by the asset loader; unknown names give nullptr.
class Shader {
public:
    explicit Shader(std::string n) : name(std::move(n)) {}
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> Register(const std::string& name);
    // A new material of this shader with the shader's defaults ("_Color" white).
    MaterialPtr NewMaterial() const;
    std::string name;
};

} // namespace engine
