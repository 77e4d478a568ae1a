#pragma once
#include "engine/render/UIGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws geometry batches with an SDL renderer it does not own. Textures are uploaded from
// their RGBA pixels on first use and kept per texture object (textures are not changed once
// shown); a texture's upload is released once the texture itself is gone.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target to `background` and draws the batches in order.
    void Draw(const std::vector<GeometryBatch>& batches, Color background = Color::black());
    // The target's pixels as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels(int* width, int* height) const;

    // Releases the uploads of textures that no longer exist; Draw does this every frame.
    void ReleaseUnused();
    std::size_t cachedTextureCount() const { return cache_.size(); }

private:
    struct Upload {
        std::weak_ptr<Texture2D> texture;
        SDL_Texture* sdl = nullptr;
    };
    SDL_Texture* TextureFor(const TexturePtr& texture);
    SDL_Renderer* renderer_;
    std::map<const Texture2D*, Upload> cache_;
};

} // namespace engine
