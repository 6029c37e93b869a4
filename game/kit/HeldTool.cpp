/*
 * Lends a tool's image to the finger: pickUp notes the image, its icon and its resting place,
 * follow moves it, and putDown, putAway or letGo ends the hold.
 */
#include "game/kit/HeldTool.h"

#include "engine/actions/actions.h"

using namespace engine;

namespace {
constexpr float kSlideHome = 0.3f;
constexpr float kIconBack = 0.3f;
}  // namespace

void HeldTool::pickUp(int tool, Node* image, Node* icon, Vec2 at) {
    tool_ = tool;
    image_ = image;
    icon_ = icon;
    home_ = image->position();
    image->setPosition(at);
    image->setVisible(true);
    icon->setVisible(false);
}

void HeldTool::follow(Vec2 at) {
    if (image_) image_->setPosition(at);
}

// Lets go at once while the slide is still running; with nothing held it returns null, and putDown
// and putAway then do nothing.
Node* HeldTool::release() {
    Node* icon = icon_;
    if (image_) image_->run(act::sequence(act::moveTo(kSlideHome, home_), act::hide()));
    tool_ = 0;
    image_ = icon_ = nullptr;
    return icon;
}

void HeldTool::letGo() {
    tool_ = 0;
    image_ = icon_ = nullptr;
}

void HeldTool::putDown() {
    if (Node* icon = release()) icon->run(act::sequence(act::delay(kIconBack), act::show()));
}

void HeldTool::putAway(Vec2 exit) {
    constexpr float kLeave = 0.3f;
    // The icon shows at 0.3 s, starts to leave at 0.6 s and arrives at 0.9 s.
    if (Node* icon = release())
        icon->run(act::sequence(act::delay(kIconBack), act::show(), act::delay(kIconBack), act::moveTo(kLeave, exit)));
}

bool iconTakesTouch(const Node& icon, Vec2 at) { return !icon.isRunningActions() && icon.boundingBox().contains(at); }
