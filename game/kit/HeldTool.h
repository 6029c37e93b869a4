// A tool taken from its panel icon: its image follows the finger and, when put
// down, slides home while the icon comes back. The rubbing screens hold one.
#pragma once

#include "engine/scene/node.h"

class HeldTool {
public:
    // Takes `image` from where it rests (its home) to `at` and shows it; hides `icon`.
    void pickUp(int tool, engine::Node* image, engine::Node* icon, engine::Vec2 at);
    void follow(engine::Vec2 at);
    // The finger lifted: the image slides home and hides; the icon shows again after 0.3 s.
    void putDown();
    // The tool's work is done: as putDown, and 0.3 s after showing the icon leaves the panel for `exit`.
    void putAway(engine::Vec2 exit);
    // Lets go where the image is, for a screen that moves it on its own way home.
    void letGo();

    bool held() const { return image_ != nullptr; }
    int tool() const { return tool_; }  // 0 when none is held
    engine::Node* image() const { return image_; }
    engine::Vec2 home() const { return home_; }

private:
    // Sends the image home and lets go; returns the icon.
    engine::Node* release();

    int tool_ = 0;
    engine::Node* image_ = nullptr;
    engine::Node* icon_ = nullptr;
    engine::Vec2 home_;
};

// A panel icon takes a touch at `at` (in the icon's parent) when the point is on
// it and the icon is at rest: one still sliding in or out cannot be picked.
bool iconTakesTouch(const engine::Node& icon, engine::Vec2 at);
