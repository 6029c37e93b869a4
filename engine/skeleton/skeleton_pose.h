// One skeleton's pose: each bone's local values and world transform, each
// slot's colour and shown attachment, taken from the setup pose and then from
// animation keys at a time (linear between keys).
#pragma once

#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;  // bone to skeleton space
};

struct SlotPose {
    Color4F color;
    int attachment = -1;  // index into the slot's attachments, -1 for none
};

class SkeletonPose {
public:
    explicit SkeletonPose(RefPtr<SkeletonData> data);
    SkeletonData* data() const { return data_.get(); }

    void setToSetup();
    // Keyed values at `time` over the current pose; a looping animation wraps
    // around its duration, a single one holds its last keys.
    void apply(const Animation& animation, float time, bool loop);
    // World transforms from the local values, parents first.
    void updateWorld();

    const std::vector<BonePose>& bones() const { return bones_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    std::vector<SlotPose>& slots() { return slots_; }
    // Null for an unknown name.
    const BonePose* bone(std::string_view name) const;

private:
    RefPtr<SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
};

// Where an animation is at `time` on its own clock.
float animationTime(const Animation& animation, float time, bool loop);

// The local transform of a bone with these values (rotation counter-clockwise).
Affine boneLocal(float x, float y, float rotation, float scaleX, float scaleY);

}  // namespace engine
