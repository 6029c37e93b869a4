/*
 * Null-tolerant wrappers over a skeleton animation's slot alpha and durations: a null animation
 * makes the slot calls do nothing and the duration 0.
 */
#include "game/kit/Spine_Helper.h"

using namespace engine;

Spine_Helper::Spine_Helper() {
    setName("Spine_Helper");
    scheduleUpdate([](float) {});  // an empty per-frame update, as the helper always had
}

void Spine_Helper::Hide_Sloat(SkeletonAnimation* animation, const std::string& slot) {
    if (animation) animation->setSlotAlpha(slot, 0.0f);
}

void Spine_Helper::Show_Sloat(SkeletonAnimation* animation, const std::string& slot) {
    if (animation) animation->setSlotAlpha(slot, 1.0f);
}

// Only the lower end is clamped: -0.5 becomes 0, while 1.5 is passed on as it is.
void Spine_Helper::Sloat_opecity(SkeletonAnimation* animation, const std::string& slot, float alpha) {
    if (animation) animation->setSlotAlpha(slot, alpha < 0 ? 0.0f : alpha);
}

float Spine_Helper::GetANimatonDuration(SkeletonAnimation* animation, const std::string& name) {
    return animation ? animation->animationDuration(name) : 0.0f;
}
