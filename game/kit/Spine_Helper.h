// Slot utilities for skeleton animations, offered for completeness: no screen
// calls them yet.
#pragma once

#include <string>

#include "engine/scene/layer.h"
#include "engine/skeleton/skeleton_animation.h"

class Spine_Helper : public engine::Layer {
public:
    Spine_Helper();

    void Hide_Sloat(engine::SkeletonAnimation* animation, const std::string& slot);
    void Show_Sloat(engine::SkeletonAnimation* animation, const std::string& slot);
    // A negative alpha counts as 0.
    void Sloat_opecity(engine::SkeletonAnimation* animation, const std::string& slot, float alpha);
    // Seconds; 0 for an unknown animation.
    float GetANimatonDuration(engine::SkeletonAnimation* animation, const std::string& name);
    void Add_SkeletonSprite_Sprite() {}
};
