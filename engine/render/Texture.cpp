/*
 * Recycles temporary render targets through one pool with two lists: released targets, held
 * strongly, and handed-out ones, held weakly. GetTemporary puts a target on the second list and
 * ReleaseTemporary moves it back to the first, so a target is offered again only after its
 * release.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    std::vector<std::weak_ptr<RenderTexture>> taken; // handed out and not yet released
};

TemporaryPool& Pool() {
    // Allocated once and never deleted, so a release that runs during static destruction still
    // finds a live pool.
    static auto* pool = new TemporaryPool();
    return *pool;
}

} // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("RenderTexture.GetTemporary: invalid size " + std::to_string(width) + " x " +
                                    std::to_string(height));
    TemporaryPool& pool = Pool();
    std::shared_ptr<RenderTexture> texture;
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
        const RenderTexture& t = **it;
        if (t.width() == width && t.height() == height && t.depth == depthBuffer && t.format == format) {
            texture = *it;
            pool.free.erase(it);
            break;
        }
    }
    if (!texture) texture = std::make_shared<RenderTexture>(width, height, depthBuffer, format);
    // Targets dropped without a release leave expired entries behind; pruning them here keeps the
    // list from growing.
    std::erase_if(pool.taken, [](const std::weak_ptr<RenderTexture>& w) { return w.expired(); });
    pool.taken.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    TemporaryPool& pool = Pool();
    auto it = std::find_if(pool.taken.begin(), pool.taken.end(),
                           [&texture](const std::weak_ptr<RenderTexture>& w) { return w.lock() == texture; });
    // A second release of the same target ends here; otherwise it would sit in the free list twice
    // and reach two holders.
    if (it == pool.taken.end()) return;
    pool.taken.erase(it);
    pool.free.push_back(texture);
}

void RenderTexture::ReleaseAllTemporary() { Pool().free.clear(); }

} // namespace engine
