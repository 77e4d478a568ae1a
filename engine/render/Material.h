#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// A shader known by name. Find gives one shared instance per name for the built-in shaders and
// for names registered by the asset loader; unknown names give nullptr.
class Shader {
public:
    explicit Shader(std::string n) : name(std::move(n)) {}
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> Register(const std::string& name);
    std::string name;
};

// A shader with a property map (floats, colours, vectors and textures by name). Copies are
// independent. Headless the map is all there is; a renderer reads it.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
        if (shader_) name = shader_->name;
        colors_["_Color"] = Color::white(); // the tint every built-in shader declares
    }
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }

    bool HasProperty(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const; // 0 when unset
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const; // clear when unset
    void SetVector(const std::string& property, Vector4 value) { vectors_[property] = value; }
    Vector4 GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, TexturePtr value) { textures_[property] = std::move(value); }
    TexturePtr GetTexture(const std::string& property) const;
    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
