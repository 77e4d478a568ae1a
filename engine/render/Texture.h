#pragma once
// Image assets as the renderer and the UI use them. Textures, sprites and materials are the
// packaged asset types; this adds render targets and the shorthand pointer names.
#include "engine/assets/Asset.h"

#include <memory>

namespace engine {

// Colour formats of render targets: the default 8-bit channels, or four 32-bit float channels.
enum class RenderTextureFormat { Default, ARGBFloat };

// A texture a camera renders into.
class RenderTexture : public Texture2D {
public:
    RenderTexture(int w, int h, int depthBits = 16, RenderTextureFormat colorFormat = RenderTextureFormat::Default)
        : Texture2D(w, h), depth(depthBits), format(colorFormat) {
        set_name("RenderTexture");
    }
    int depth = 16;
    RenderTextureFormat format = RenderTextureFormat::Default;

    // A render target from the pool of temporary ones: a released one of the same size, depth
    // and format when there is one, otherwise a new one. Sizes below 1 are refused.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Hands a temporary target back to the pool for reuse; null, or one not taken from the pool
    // or already released, is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Empties the pool of released targets (targets in use stay with their holders).
    static void ReleaseAllTemporary();
};

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture2D>;
using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
