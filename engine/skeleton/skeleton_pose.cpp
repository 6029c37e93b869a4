/*
 * Samples animations into a pose: local bone values and slot states first, world transforms after.
 * A rebuild calls setToSetup, then apply once per playing animation, then updateWorld; the first
 * two leave the world transforms out of date, so updateWorld has to come last. apply writes only
 * the values its animation has reached keys for, and computes them from the setup pose, so later
 * calls replace earlier ones instead of adding to them.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The last key at or before `t`; -1 when `t` is before the first key.
template <class Key>
int keyBefore(const std::vector<Key>& keys, float t) {
    // Keys at 0, 1 and 2 with t = 1: the first later key is index 2, so the result is 1. Needs
    // keys sorted by time; an empty list gives -1.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return int(it - keys.begin()) - 1;
}

// Blend factor between key i and i + 1 at `t`; 0 on the last key.
template <class Key>
float between(const std::vector<Key>& keys, int i, float t) {
    if (size_t(i + 1) >= keys.size()) return 0;
    float span = keys[size_t(i) + 1].time - keys[size_t(i)].time;
    if (span <= 0) return 1;
    // Keys at 1 and 3 with t = 1.5 give 0.5 / 2 = 0.25.
    return std::clamp((t - keys[size_t(i)].time) / span, 0.0f, 1.0f);
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

}  // namespace

// For a duration of 2, a time of 5 gives 1 when looping and 2 when not. A looped time equal to the
// duration wraps to 0.
float animationTime(const Animation& animation, float time, bool loop) {
    if (!std::isfinite(time) || time < 0) time = 0;
    if (animation.duration <= 0) return 0;
    if (loop) return std::fmod(time, animation.duration);
    return std::min(time, animation.duration);
}

Affine boneLocal(float x, float y, float rotation, float scaleX, float scaleY) {
    float r = rotation * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale comes before rotation: at 90 degrees with scaleX 2, the point (1, 0) becomes (2, 0),
    // then (0, 2), and x, y is added last.
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

SkeletonPose::SkeletonPose(RefPtr<SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    setToSetup();
    updateWorld();
}

void SkeletonPose::setToSetup() {
    if (!data_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i].x = b.x;
        bones_[i].y = b.y;
        bones_[i].rotation = b.rotation;
        bones_[i].scaleX = b.scaleX;
        bones_[i].scaleY = b.scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& s = data_->slots[i];
        slots_[i].color = s.color;
        slots_[i].attachment = s.attachment.empty() ? -1 : s.findAttachment(s.attachment);
    }
}

void SkeletonPose::apply(const Animation& animation, float time, bool loop) {
    if (!data_) return;
    float t = animationTime(animation, time, loop);
    for (const BoneTimeline& tl : animation.bones) {
        if (size_t(tl.bone) >= bones_.size()) continue;
        const BoneData& setup = data_->bones[size_t(tl.bone)];
        BonePose& b = bones_[size_t(tl.bone)];
        if (int i = keyBefore(tl.rotate, t); i >= 0) {
            float f = between(tl.rotate, i, t);
            // Key i + 1 is read only when f is above 0; between() gives 0 on the last key, so the
            // index stays in range. The blends below do the same.
            float next = f > 0 ? tl.rotate[size_t(i) + 1].angle : tl.rotate[size_t(i)].angle;
            // Angles blend as plain numbers: from 350 to 10 the halfway value is 180, so the bone
            // turns the long way round.
            b.rotation = setup.rotation + lerp(tl.rotate[size_t(i)].angle, next, f);
        }
        if (int i = keyBefore(tl.translate, t); i >= 0) {
            float f = between(tl.translate, i, t);
            const PairKey& k = tl.translate[size_t(i)];
            const PairKey& n = f > 0 ? tl.translate[size_t(i) + 1] : k;
            b.x = setup.x + lerp(k.x, n.x, f);
            b.y = setup.y + lerp(k.y, n.y, f);
        }
        if (int i = keyBefore(tl.scale, t); i >= 0) {
            float f = between(tl.scale, i, t);
            const PairKey& k = tl.scale[size_t(i)];
            const PairKey& n = f > 0 ? tl.scale[size_t(i) + 1] : k;
            b.scaleX = setup.scaleX * lerp(k.x, n.x, f);
            b.scaleY = setup.scaleY * lerp(k.y, n.y, f);
        }
    }
    for (const SlotTimeline& tl : animation.slots) {
        if (size_t(tl.slot) >= slots_.size()) continue;
        SlotPose& s = slots_[size_t(tl.slot)];
        if (int i = keyBefore(tl.color, t); i >= 0) {
            float f = between(tl.color, i, t);
            const Color4F& k = tl.color[size_t(i)].color;
            const Color4F& n = f > 0 ? tl.color[size_t(i) + 1].color : k;
            s.color = {lerp(k.r, n.r, f), lerp(k.g, n.g, f), lerp(k.b, n.b, f), lerp(k.a, n.a, f)};
        }
        if (int i = keyBefore(tl.attachment, t); i >= 0) {
            const std::string& name = tl.attachment[size_t(i)].name;
            // A name the slot lacks gives -1 as well, so the slot shows nothing.
            s.attachment = name.empty() ? -1 : data_->slots[size_t(tl.slot)].findAttachment(name);
        }
    }
}

void SkeletonPose::updateWorld() {
    if (!data_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& b = bones_[i];
        Affine local = boneLocal(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_->bones[i].parent;
        // Parents come first, so theirs is already up to date.
        b.world = parent >= 0 ? local.then(bones_[size_t(parent)].world) : local;
    }
}

const BonePose* SkeletonPose::bone(std::string_view name) const {
    if (!data_) return nullptr;
    int i = data_->findBone(name);
    // Points into bones_, so it is good only while the pose lives, and its values change with the
    // next rebuild.
    return i >= 0 ? &bones_[size_t(i)] : nullptr;
}

}  // namespace engine
