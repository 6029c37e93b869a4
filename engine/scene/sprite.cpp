#include "engine/scene/sprite.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"

namespace engine {

namespace {
const std::string kNoFile;

RefPtr<Texture> load(const std::string& file) {
    Engine* e = Engine::current();
    if (!e) return make<Texture>(file, 0, 0);
    return e->textures().get(file);
}
}  // namespace

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite::Sprite(const std::string& file) : Sprite() { setPicture(file); }

Sprite::Sprite(RefPtr<Texture> texture) : Sprite() { setTexture(std::move(texture)); }

Sprite::Sprite(RefPtr<Texture> texture, Rect region) : Sprite() { setTexture(std::move(texture), region); }

void Sprite::setPicture(const std::string& file) { setTexture(load(file)); }

void Sprite::setTexture(RefPtr<Texture> texture) {
    Rect full;
    if (texture) full = {0, 0, float(texture->width()), float(texture->height())};
    setTexture(std::move(texture), full);
}

void Sprite::setTexture(RefPtr<Texture> texture, Rect region) {
    texture_ = std::move(texture);
    region_ = region;
    setContentSize(region.size);
}

const std::string& Sprite::pictureFile() const { return texture_ ? texture_->name() : kNoFile; }

void Sprite::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    if (!texture_ || texture_->empty()) return;
    if (opacity == 0 && blend_.keepsTargetWhenClear()) return;
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    if (!pass.sees(world, {0, 0, s.width, s.height})) return;
    // The part of the region that shows: where the picture is clear, a quad
    // that leaves the target as it was need not cover it.
    Rect part = region_;
    const ShownBox& shown = texture_->shownBox();
    if (shown.known && blend_.keepsTargetWhenClear() && region_.size.width > 0 && region_.size.height > 0) {
        // One pixel more on each side: filtering reaches that far into the clear.
        float x0 = std::max(region_.minX(), float(shown.x - 1)), x1 = std::min(region_.maxX(), float(shown.x + shown.width + 1));
        float y0 = std::max(region_.minY(), float(shown.y - 1)), y1 = std::min(region_.maxY(), float(shown.y + shown.height + 1));
        if (shown.width <= 0 || x1 <= x0 || y1 <= y0) return;
        part = {x0, y0, x1 - x0, y1 - y0};
    }
    // That part in the node's own space (regions count y down, nodes y up), mirrored with the picture.
    float sx = region_.size.width > 0 ? s.width / region_.size.width : 1;
    float sy = region_.size.height > 0 ? s.height / region_.size.height : 1;
    float lx0 = (part.minX() - region_.minX()) * sx, lx1 = (part.maxX() - region_.minX()) * sx;
    float ly0 = (region_.maxY() - part.maxY()) * sy, ly1 = (region_.maxY() - part.minY()) * sy;
    if (flipX_) std::tie(lx0, lx1) = std::pair(s.width - lx1, s.width - lx0);
    if (flipY_) std::tie(ly0, ly1) = std::pair(s.height - ly1, s.height - ly0);
    Rect quad(lx0, ly0, lx1 - lx0, ly1 - ly0);
    if (!pass.sees(world, quad)) return;

    float tw = float(texture_->width()), th = float(texture_->height());
    // v = 0 is the picture's top row as uploaded; v0 belongs to the quad's bottom edge.
    float u0 = part.minX() / tw, u1 = part.maxX() / tw;
    float v0 = part.maxY() / th, v1 = part.minY() / th;
    if (texture_->flippedV) { v0 = 1.0f - v0; v1 = 1.0f - v1; }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    auto& cmd = pass.add(this, globalZ());
    cmd.texture = texture_;
    cmd.blend = blend_;
    appendQuad(cmd, world, quad, u0, v0, u1, v1, premultipliedColor(opacity));
}

}  // namespace engine
