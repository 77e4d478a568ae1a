#pragma once
// Packaged asset objects: the shared, read-mostly things that the asset database loads by
// address (textures, sprites, materials, text, data assets, templates and scenes).
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Base of every packaged asset. Assets are held by std::shared_ptr; the database keeps one while
// a load handle holds it, and dependent assets keep theirs.
class Asset : public Object {
public:
    Asset() = default;
    // The catalogue address the asset was loaded from (empty for assets made in code).
    const std::string& address() const { return address_; }
    void set_address(std::string a) { address_ = std::move(a); }

private:
    std::string address_;
};

class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : width(w), height(h) {}
    int width = 0;
    int height = 0;
};

class Sprite : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;                    // in texture pixels
    Vector2 pivot{0.5f, 0.5f};    // normalised
    float pixelsPerUnit = 100.0f; // texture pixels per world unit
    Vector4 border;               // nine-slice border in pixels: left, bottom, right, top
};

// A material: a shader name and a map of named properties (floats, colours, vectors, textures).
// Copies are independent (per-instance materials).
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    Material(const Material& other);
    std::string shader;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;        // 0 when absent
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    Color GetColor(const std::string& name) const;        // (0,0,0,0) when absent
    void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name] = std::move(t); }
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    // True when any property of that name is set.
    bool HasProperty(const std::string& name) const;

    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

// A packaged text or binary file.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string content) : text_(std::move(content)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

// Base of authored data assets whose types the program registers (sprite and texture
// databases, effect catalogues, ...).
class DataAsset : public Asset {};

} // namespace engine
