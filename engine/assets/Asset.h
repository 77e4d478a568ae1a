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

// A 2D picture held in memory as RGBA8 pixels, rows bottom to top as the engine addresses them
// (pixel (0, 0) is the lower-left corner). Decoded images are flipped on load to that order.
// The size is fixed by the pixel storage, so it is read-only.
class Texture2D : public Asset {
public:
    // An empty (0 x 0) texture.
    Texture2D() = default;
    // A transparent black texture; throws std::invalid_argument for negative sizes.
    Texture2D(int width, int height);

    // Decodes PNG, JPEG, BMP, TGA or GIF bytes. Returns null and sets error on failure.
    static std::shared_ptr<Texture2D> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static std::shared_ptr<Texture2D> Decode(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path, std::string* error = nullptr);

    // Whether the program may read the pixels (the download handler keeps textures readable).
    bool isReadable = true;

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, RGBA, bottom row first.
    const std::vector<std::uint8_t>& GetRawTextureData() const { return pixels_; }
    std::vector<std::uint8_t>& GetRawTextureData() { return pixels_; }
    // Out-of-range coordinates are clamped to the edge; an empty texture reads clear.
    Color GetPixel(int x, int y) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Color c);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A region of a texture shown as a 2D picture: the texture, the rectangle in its pixels, the
// pivot as a fraction of that rectangle ((0.5, 0.5) is the centre), pixels per world unit and the
// nine-slice border. Sprites are fixed once made; a default-made one shows nothing.
class Sprite : public Asset {
public:
    Sprite() = default;
    // Throws std::invalid_argument for a missing texture, a rectangle outside the texture or a
    // non-positive pixels-per-unit. The sprite takes the texture's name.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    Vector4 border() const { return border_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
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
