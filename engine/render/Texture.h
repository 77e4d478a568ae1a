#pragma once
// Image assets as the renderer and the UI use them. Textures, sprites and materials are the
// packaged asset types; this adds render targets and the shorthand pointer names.
#include "engine/assets/Asset.h"

#include <memory>

namespace engine {

// A texture a camera renders into.
class RenderTexture : public Texture2D {
public:
    RenderTexture(int w, int h, int depthBits = 16) : Texture2D(w, h), depth(depthBits) { set_name("RenderTexture"); }
    int depth = 16;
};

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture2D>;
using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
