/*
 * Turns progress through the action into a picture index and gives the sprite a new picture when
 * that index changes. start() has to run before update(): it finds the sprite, saves the texture
 * and region to restore, and forgets the last index shown. The picture list and frame time stay
 * fixed, so a restarted run plays the same frames.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

namespace engine::act {

namespace {

// Shows picture i from i * secondsPerFrame on; on anything but a sprite it only takes its time.
class Animate : public TimedAction {
public:
    Animate(std::vector<std::string> pictures, float secondsPerFrame, bool restoreOriginal)
        : TimedAction(double(std::max(secondsPerFrame, 0.0f)) * pictures.size()),
          pictures_(std::move(pictures)),
          perFrame_(std::max(secondsPerFrame, 0.0f)),
          restore_(restoreOriginal) {}

    void start(Node* target) override {
        TimedAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        // -1 matches no index, so a restarted run sets its first picture even if the last run
        // ended on it.
        shown_ = -1;
        if (sprite_) {
            original_ = sprite_->texture();
            originalRegion_ = sprite_->region();
        }
    }

    void update(double t) override {
        if (!sprite_ || pictures_.empty()) return;
        if (t == 1 && restore_) {
            sprite_->setTexture(original_, originalRegion_);
            return;
        }
        auto last = static_cast<long>(pictures_.size()) - 1;
        long i = last;
        // The epsilon stops a time that rounds just short of a frame boundary from keeping the old
        // picture: 0.2999999999 s at 0.1 s a frame should be picture 3, not 2.
        if (t < 1 && perFrame_ > 0) i = static_cast<long>(std::floor((t * duration_ + kTimeEpsilon) / perFrame_));
        i = std::clamp(i, 0L, last);
        if (i == shown_) return;
        shown_ = i;
        sprite_->setPicture(pictures_[static_cast<size_t>(i)]);
    }

private:
    std::vector<std::string> pictures_;
    double perFrame_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
    RefPtr<Texture> original_;
    Rect originalRegion_;
};

}  // namespace

ActionPtr animate(std::vector<std::string> pictures, float secondsPerFrame, bool restoreOriginal) {
    return std::make_unique<Animate>(std::move(pictures), secondsPerFrame, restoreOriginal);
}

}  // namespace engine::act
