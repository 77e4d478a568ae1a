/*
 * Draws batches of coloured, optionally textured triangles through an SDL renderer. Draw takes
 * each batch's texture from a cache filled by TextureFor, sets the clip, and sends upright quads
 * as rectangle copies or fills and the rest as triangles, keeping their order. After the last
 * batch it frees uploads whose source texture is gone. Presenting the frame is left to the caller.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Destroys the uploads but not the SDL renderer, which must still be alive at this point because
// the textures belong to it.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, up] : cache_) SDL_DestroyTexture(up.sdl);
}

// Returns the upload for a texture, creating it on first use, or null if it has no usable pixels
// or SDL refuses it. A hit returns the existing upload without reading the pixels again. The cache
// holds only a weak reference, so it does not keep the source texture alive.
SDL_Texture* SdlRenderer::TextureFor(const TexturePtr& texture) {
    auto it = cache_.find(texture.get());
    if (it != cache_.end()) {
        // The address may have been reused by a new texture since the old one went away.
        if (it->second.texture.lock() == texture) return it->second.sdl;
        SDL_DestroyTexture(it->second.sdl);
        cache_.erase(it);
    }
    int w = texture->width(), h = texture->height();
    const auto& px = texture->GetRawTextureData();
    // Needs four bytes per pixel; a 112 x 66 texture takes 29568. Widening before multiplying
    // keeps large sizes from overflowing int, and the check keeps the row copies below inside the
    // buffer.
    if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Warning("Cannot upload texture " + texture->name() + ": " + SDL_GetError());
        return nullptr;
    }
    // Texture rows run bottom up; SDL's run top down.
    std::vector<std::uint8_t> flipped(px.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row, px.data() + static_cast<std::size_t>(h - 1 - y) * row, row);
    // The last argument is the length of one row in bytes, not in pixels.
    SDL_UpdateTexture(t, nullptr, flipped.data(), static_cast<int>(row));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    cache_[texture.get()] = Upload{texture, t};
    return t;
}

void SdlRenderer::ReleaseUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.texture.expired()) {
            SDL_DestroyTexture(it->second.sdl);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// An upright rectangle in one colour whose texture area is an upright rectangle of whole
// texels, drawn as a rectangle copy: every renderer draws those exactly, where SDL's software
// triangle path loses texel rows and columns.
struct UprightQuad {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color color;
};

// Leaves colour out, as AsUprightQuad compares that across all six vertices. Equality is exact, so
// corners must come from the same computed values.
bool Same(const GeometryVertex& a, const GeometryVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// Six vertices as two triangles (a, b, c) and (c, d, a) over a rectangle, the way the UI and
// the text emit quads.
std::optional<UprightQuad> AsUprightQuad(const GeometryVertex* v, int texW, int texH) {
    // Corners c and a each occur twice, at 2 and 3 and at 0 and 5, which leaves index 4 as the
    // fourth corner.
    if (!Same(v[2], v[3]) || !Same(v[0], v[5])) return std::nullopt;
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return std::nullopt;
    const GeometryVertex &a = v[0], &b = v[1], &c = v[2], &d = v[4];
    // a-b and c-d vertical, b-c and d-a horizontal (or the other way round), UVs alike.
    bool vertical = a.position.x == b.position.x && b.position.y == c.position.y && c.position.x == d.position.x &&
                    d.position.y == a.position.y && a.uv.x == b.uv.x && b.uv.y == c.uv.y && c.uv.x == d.uv.x && d.uv.y == a.uv.y;
    bool horizontal = a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
                      d.position.x == a.position.x && a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == d.uv.y && d.uv.x == a.uv.x;
    // Positions and UVs have to line up in the same way, so a rotated quad, or one with its
    // texture turned by 90 degrees, goes to the triangle path.
    if (!vertical && !horizontal) return std::nullopt;
    float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
    float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
    const GeometryVertex* tl = nullptr; // the top-left and bottom-right corners
    const GeometryVertex* br = nullptr;
    for (const GeometryVertex* p : {&a, &b, &c, &d}) {
        if (p->position.x == x0 && p->position.y == y0) tl = p;
        if (p->position.x == x1 && p->position.y == y1) br = p;
    }
    // When all corners coincide, one vertex is both top-left and bottom-right, and there is no
    // rectangle to draw.
    if (!tl || !br || tl == br) return std::nullopt;
    UprightQuad q{{x0, y0, x1 - x0, y1 - y0}, {0, 0, 0, 0}, {v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a}};
    // A width of 0 means no texture, and the source area stays unused.
    if (texW > 0) {
        float u0 = tl->uv.x * static_cast<float>(texW), u1 = br->uv.x * static_cast<float>(texW);
        float w0 = tl->uv.y * static_cast<float>(texH), w1 = br->uv.y * static_cast<float>(texH);
        float ru0 = std::round(u0), ru1 = std::round(u1), rw0 = std::round(w0), rw1 = std::round(w1);
        // UVs are fractions, so whole texels come back with small rounding errors: 8.0004 passes
        // as 8, while 8.3 cannot be expressed in an integer source rectangle.
        if (std::abs(u0 - ru0) > 1e-3f || std::abs(u1 - ru1) > 1e-3f || std::abs(w0 - rw0) > 1e-3f || std::abs(w1 - rw1) > 1e-3f)
            return std::nullopt;
        // A mirrored texture has its right edge before its left, and a repeating one reaches
        // outside the texture. Neither fits a plain copy, so both stay triangles.
        if (ru1 <= ru0 || rw1 <= rw0 || ru0 < 0 || rw0 < 0 || ru1 > static_cast<float>(texW) || rw1 > static_cast<float>(texH))
            return std::nullopt;
        q.src = {static_cast<int>(ru0), static_cast<int>(rw0), static_cast<int>(ru1 - ru0), static_cast<int>(rw1 - rw0)};
    }
    return q;
}

} // namespace

void SdlRenderer::Draw(const std::vector<GeometryBatch>& batches, Color background) {
    Color32 bg(background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    // Lets translucent fills without a texture mix with what lies below; uploaded textures get
    // their own blend mode in TextureFor.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> verts;
    for (const GeometryBatch& b : batches) {
        SDL_Texture* tex = nullptr;
        if (b.texture) {
            tex = TextureFor(b.texture);
            // A batch whose texture cannot be uploaded is left out rather than drawn as plain
            // colour.
            if (!tex) continue;
        }
        if (b.clip) {
            // Rounds the edges rather than the size, so clips that share an edge also meet on the
            // same pixel: 10.4 to 20.6 becomes 10 to 21. A clip that rounds to nothing hides the
            // whole batch.
            int x0 = static_cast<int>(std::lround(b.clip->xMin())), y0 = static_cast<int>(std::lround(b.clip->yMin()));
            int x1 = static_cast<int>(std::lround(b.clip->xMax())), y1 = static_cast<int>(std::lround(b.clip->yMax()));
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        int texW = tex ? b.texture->width() : 0, texH = tex ? b.texture->height() : 0;
        verts.clear();
        auto flush = [&] {
            if (!verts.empty()) SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
            verts.clear();
        };
        // Drops an incomplete last triangle: 8 vertices give 6.
        const std::size_t n = b.vertices.size() - b.vertices.size() % 3;
        for (std::size_t i = 0; i < n;) {
            // AsUprightQuad reads six vertices, so it is tried only where six remain. If it
            // declines, one triangle is queued and the test repeats three vertices on, which finds
            // a quad that follows a single triangle.
            if (i + 6 <= n) {
                if (auto q = AsUprightQuad(&b.vertices[i], texW, texH)) {
                    // Triangles queued earlier must reach SDL before this rectangle, or they would
                    // cover it instead of lying beneath.
                    flush();
                    if (tex) {
                        SDL_SetTextureColorMod(tex, q->color.r, q->color.g, q->color.b);
                        SDL_SetTextureAlphaMod(tex, q->color.a);
                        SDL_RenderCopyF(renderer_, tex, &q->src, &q->dst);
                    } else {
                        SDL_SetRenderDrawColor(renderer_, q->color.r, q->color.g, q->color.b, q->color.a);
                        SDL_RenderFillRectF(renderer_, &q->dst);
                    }
                    i += 6;
                    continue;
                }
            }
            for (std::size_t k = i; k < i + 3; ++k) {
                const GeometryVertex& v = b.vertices[k];
                verts.push_back(SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
            }
            i += 3;
        }
        flush();
        if (tex) {
            // SDL stores the modulation on the texture, which stays in the cache after this batch,
            // so it goes back to neutral for the next use.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ReleaseUnused();
}

// Returns the current target as RGBA bytes, rows from the top down. If the size is unknown or the
// read fails, the result is empty and both sizes are 0. Either output pointer may be null.
std::vector<std::uint8_t> SdlRenderer::ReadPixels(int* width, int* height) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4);
    if (!px.empty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame: ") + SDL_GetError());
        px.clear();
        w = h = 0;
    }
    if (width) *width = w;
    if (height) *height = h;
    return px;
}

} // namespace engine
