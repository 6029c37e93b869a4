// Skeleton data: bones, slots, region attachments and animations read from a
// JSON description, shared (reference counted) by every animation node made
// from them. Angles are degrees counter-clockwise, lengths in skeleton units
// times the load scale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "engine/skeleton/texture_atlas.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct RegionAttachment {
    std::string name;  // key in the skin
    std::string path;  // atlas region name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    int region = -1;  // index into the atlas; -1 draws nothing
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; "" for none
    BlendFunc blend;         // for premultiplied colours
    std::vector<RegionAttachment> attachments;  // the default skin's, for this slot
    // Index into attachments, or -1.
    int findAttachment(std::string_view name) const;
};

struct RotateKey { float time, angle; };
struct PairKey { float time, x, y; };
struct ColorKey { float time; Color4F color; };
struct AttachmentKey { float time; std::string name; };  // "" hides

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;    // added to the setup rotation
    std::vector<PairKey> translate;   // added to the setup position
    std::vector<PairKey> scale;       // multiplies the setup scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;           // replaces the slot colour
    std::vector<AttachmentKey> attachment; // switches at each key
};

struct Animation {
    std::string name;
    float duration = 0;  // the last key time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData : public RefCounted {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in drawing order
    std::vector<Animation> animations;
    TextureAtlas atlas;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    // Seconds; 0 for an unknown name.
    float animationDuration(std::string_view name) const;
};

// Caps on what one description may declare.
constexpr size_t kMaxSkeletonBones = 1000;
constexpr size_t kMaxSkeletonSlots = 1000;
constexpr float kMaxSkeletonValue = 1e6f;

// Null when the text is not a skeleton description: a JSON error, a value of
// the wrong kind, a bone without a name or with an unknown or later parent, a
// slot on an unknown bone, keys for unknown bones or slots, numbers that are
// not finite. Attachments whose region the atlas lacks load but draw nothing.
RefPtr<SkeletonData> parseSkeletonData(std::string_view json, TextureAtlas atlas, float scale = 1);

}  // namespace engine
