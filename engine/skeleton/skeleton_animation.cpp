/*
 * Turns the animations playing on tracks into batched textured quads. Track changes, alpha
 * overrides and the per-frame update only mark the pose dirty; the next pose() call, made by
 * draw(), slotAlpha() or a caller, rebuilds it once for all of them. A rebuild starts from the
 * setup pose, applies the tracks, lays the alpha overrides on top and then computes the world
 * transforms. Code that changes tracks_ or alphaOverride_ has to set poseDirty_, or the old pose
 * keeps being returned.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_pass.h"

namespace engine {

namespace {

uint8_t toByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Indices are 16-bit; a longer run starts a new command.
constexpr size_t kMaxBatchVerts = 65532;

}  // namespace

SkeletonAnimation::SkeletonAnimation(RefPtr<SkeletonData> data) : pose_(std::move(data)) {
    if (pose_.data()) alphaOverride_.resize(pose_.data()->slots.size());
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Here rather than in the constructor: a removal with cleanup drops schedules.
    scheduleUpdate([this](float dt) { update(dt); });
}

// Both checks come before the resize, so a failed call leaves tracks_ alone. Track 3 on an empty
// list makes four entries, the first three without an animation. The stored pointer leads into the
// shared data, which pose_ keeps alive.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!data() || track < 0 || track >= kMaxTracks) return false;
    const Animation* a = data()->findAnimation(name);
    if (!a) return false;
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    tracks_[size_t(track)] = {a, 0, loop};
    poseDirty_ = true;
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    // Emptied, not erased: erasing would shift the higher tracks to other numbers.
    tracks_[size_t(track)] = {};
    poseDirty_ = true;
}

const Animation* SkeletonAnimation::animationOn(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].animation;
}

float SkeletonAnimation::trackTime(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return 0;
    return tracks_[size_t(track)].time;
}

bool SkeletonAnimation::setSlotAlpha(const std::string& slot, float alpha) {
    int i = data() ? data()->findSlot(slot) : -1;
    if (i < 0) return false;
    // std::clamp would let NaN through, hence the test first; infinity also ends up as 0, not 1.
    alphaOverride_[size_t(i)] = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    poseDirty_ = true;
    return true;
}

void SkeletonAnimation::clearSlotAlpha(const std::string& slot) {
    int i = data() ? data()->findSlot(slot) : -1;
    if (i < 0) return;
    alphaOverride_[size_t(i)].reset();
    poseDirty_ = true;
}

float SkeletonAnimation::slotAlpha(const std::string& slot) {
    int i = data() ? data()->findSlot(slot) : -1;
    if (i < 0) return 0;
    return pose().slots()[size_t(i)].color.a;
}

float SkeletonAnimation::animationDuration(const std::string& name) const {
    return data() ? data()->animationDuration(name) : 0.0f;
}

void SkeletonAnimation::update(float dt) {
    if (!(dt > 0)) return;
    for (Track& t : tracks_) {
        if (!t.animation) continue;
        t.time += dt * timeScale_;
        // Looping time stays within one turn so it keeps its precision.
        if (t.loop && t.animation->duration > 0) t.time = std::fmod(t.time, t.animation->duration);
        // Puts a negative or NaN time back to 0, so a track run with a negative time scale waits
        // at its start.
        if (!(t.time >= 0)) t.time = 0;
    }
    poseDirty_ = true;
}

const SkeletonPose& SkeletonAnimation::pose() {
    if (!poseDirty_) return pose_;
    poseDirty_ = false;
    // Timelines write only what they key, so without this reset a value from the last rebuild
    // would stay after its track was cleared.
    pose_.setToSetup();
    for (const Track& t : tracks_)
        if (t.animation) pose_.apply(*t.animation, t.time, t.loop);
    auto& slots = pose_.slots();
    for (size_t i = 0; i < alphaOverride_.size() && i < slots.size(); ++i)
        if (alphaOverride_[i]) slots[i].color.a = *alphaOverride_[i];
    pose_.updateWorld();
    return pose_;
}

void SkeletonAnimation::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    SkeletonData* d = data();
    if (!d || opacity == 0) return;
    const SkeletonPose& p = pose();
    Color3 tint = color();
    float nodeAlpha = opacity / 255.0f;
    DrawCommand* cmd = nullptr;

    for (size_t i = 0; i < d->slots.size(); ++i) {
        const SlotData& slot = d->slots[i];
        const SlotPose& sp = p.slots()[i];
        if (sp.attachment < 0) continue;
        const RegionAttachment& a = slot.attachments[size_t(sp.attachment)];
        if (a.region < 0) continue;
        const AtlasRegion& r = d->atlas.regions[size_t(a.region)];
        const AtlasPage& page = d->atlas.pages[size_t(r.page)];
        if (!page.texture || page.texture->empty()) continue;
        // Texture coordinates are fractions of the page size the atlas states, so a texture of
        // another resolution still fits: 256 on a 1024 page is 0.25 either way.
        float pw = float(page.width > 0 ? page.width : page.texture->width());
        float ph = float(page.height > 0 ? page.height : page.texture->height());
        float ow = float(r.origWidth > 0 ? r.origWidth : r.width);
        float oh = float(r.origHeight > 0 ? r.origHeight : r.height);
        if (ow <= 0 || oh <= 0) continue;

        float alpha = sp.color.a * a.color.a * nodeAlpha;
        if (!(alpha > 0)) continue;
        // Alpha goes into each channel because the colours are premultiplied: red 1 * 0.5 at alpha
        // 0.5 with a tint of 255 gives 0.25, stored as 64, next to an alpha byte of 128.
        auto channel = [&](float s, float at, uint8_t t) { return toByte(s * at * alpha * t / 255.0f); };
        uint8_t cr = channel(sp.color.r, a.color.r, tint.r);
        uint8_t cg = channel(sp.color.g, a.color.g, tint.g);
        uint8_t cb = channel(sp.color.b, a.color.b, tint.b);
        uint8_t ca = toByte(alpha);

        // The attachment's box is the original picture; the packed pixels sit
        // inside it at their offset.
        float sx = a.width / ow, sy = a.height / oh;
        // With a 200 wide box for a 100 pixel original, sx is 2; an offset of 10 and a packed
        // width of 60 then run from -100 + 20 = -80 to 40. The attachment scale is applied here,
        // which is why boneLocal below gets 1, 1.
        float x0 = (-a.width * 0.5f + float(r.offsetX) * sx) * a.scaleX;
        float y0 = (-a.height * 0.5f + float(r.offsetY) * sy) * a.scaleY;
        float x1 = x0 + float(r.width) * sx * a.scaleX;
        float y1 = y0 + float(r.height) * sy * a.scaleY;
        Affine toWorld = boneLocal(a.x, a.y, a.rotation, 1, 1).then(p.bones()[size_t(slot.bone)].world).then(world);
        Vec2 corners[4] = {toWorld.apply({x0, y0}), toWorld.apply({x1, y0}), toWorld.apply({x1, y1}),
                           toWorld.apply({x0, y1})};

        // Corners bottom-left, bottom-right, top-right, top-left; v = 0 is the top row.
        float u0 = float(r.x) / pw, vt = float(r.y) / ph;
        float us[4], vs[4];
        // A rotated region keeps its upright width and height but lies on the page turned a
        // quarter counter-clockwise: 60 x 20 covers 20 x 60 page pixels, and the picture's left to
        // right runs up the page.
        if (r.rotate) {
            float u1 = float(r.x + r.height) / pw, vb = float(r.y + r.width) / ph;
            float ru[4] = {u1, u1, u0, u0}, rv[4] = {vb, vt, vt, vb};
            std::copy(ru, ru + 4, us);
            std::copy(rv, rv + 4, vs);
        } else {
            float u1 = float(r.x + r.width) / pw, vb = float(r.y + r.height) / ph;
            float ru[4] = {u0, u1, u1, u0}, rv[4] = {vb, vb, vt, vt};
            std::copy(ru, ru + 4, us);
            std::copy(rv, rv + 4, vs);
        }

        if (!cmd || cmd->texture.get() != page.texture.get() || !(cmd->blend == slot.blend) ||
            cmd->verts.size() + 4 > kMaxBatchVerts) {
            cmd = &pass.add(this, globalZ());
            cmd->texture = page.texture;
            cmd->blend = slot.blend;
        }
        // The batch limit keeps base + 3 at 65531 or less, so the narrowing loses nothing.
        auto base = static_cast<uint16_t>(cmd->verts.size());
        for (int k = 0; k < 4; ++k) cmd->verts.push_back({corners[k].x, corners[k].y, us[k], vs[k], cr, cg, cb, ca});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) cmd->indices.push_back(static_cast<uint16_t>(base + k));
    }
}

}  // namespace engine
