#include "engine/scene/sprite.h"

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
    float tw = float(texture_->width()), th = float(texture_->height());
    // Regions count y down from the picture's top row, and v = 0 is the top row
    // as uploaded; v0 belongs to the quad's bottom edge.
    float u0 = region_.minX() / tw, u1 = region_.maxX() / tw;
    float v0 = region_.maxY() / th, v1 = region_.minY() / th;
    if (texture_->flippedV) { v0 = 1.0f - v0; v1 = 1.0f - v1; }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    auto& cmd = pass.add(this, globalZ());
    cmd.texture = texture_;
    cmd.blend = blend_;
    appendQuad(cmd, world, {0, 0, s.width, s.height}, u0, v0, u1, v1, premultipliedColor(opacity));
}

}  // namespace engine
