// A node that shows one skeleton and plays animations on tracks. Tracks are
// applied over the setup pose in increasing order, so a higher track wins
// where both key the same value. Drawn as batched quads: one command per run
// of slots sharing an atlas page and a blend.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    // Null data gives a node that shows nothing and plays nothing.
    explicit SkeletonAnimation(RefPtr<SkeletonData> data);
    const char* kind() const override { return "skeleton"; }
    SkeletonData* data() const { return pose_.data(); }

    static constexpr int kMaxTracks = 16;

    // Starts the named animation from its beginning on `track`; false (and the
    // track unchanged) for an unknown name or a track outside 0..kMaxTracks-1.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    // The animation on a track (null when empty) and its time in seconds.
    const Animation* animationOn(int track) const;
    float trackTime(int track) const;

    // A slot's alpha set here overrides what the animation keys say, until
    // cleared. Alpha is clamped to 0..1. False for an unknown slot.
    bool setSlotAlpha(const std::string& slot, float alpha);
    void clearSlotAlpha(const std::string& slot);
    // The alpha the slot is drawn with now (0 for an unknown slot).
    float slotAlpha(const std::string& slot);

    // Seconds; 0 for an unknown name.
    float animationDuration(const std::string& name) const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

    // Moves every track on; the per-frame update calls it.
    void update(float dt);
    // The pose at the tracks' current times.
    const SkeletonPose& pose();

    void onEnter() override;
    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;

private:
    struct Track {
        const Animation* animation = nullptr;
        float time = 0;
        bool loop = false;
    };

    SkeletonPose pose_;
    std::vector<Track> tracks_;
    std::vector<std::optional<float>> alphaOverride_;
    float timeScale_ = 1;
    bool poseDirty_ = true;
};

}  // namespace engine
