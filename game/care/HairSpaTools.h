// The hair spa's six tools as data: the panel's icon and the picture held in
// the hand, where each tool reaches from the finger and when it is done.
#pragma once

#include <cstdint>

#include "engine/scene/geometry.h"

struct HairSpaTool {
    const char* icon;
    engine::Vec2 iconStart;   // design point; the icon waits a further 640 units right
    engine::Vec2 iconSlot;    // its place in the panel
    engine::Vec2 iconAnchor;
    uint8_t iconOpacity;      // 255 available, 254 waiting
    bool iconHidden;
    const char* held;
    engine::Vec2 heldAnchor;
    const char* emitter;      // on the held picture; nullptr = none
    engine::Vec2 emitterAt;   // fractions of the held picture's size
    float emitterScaleX;
    const char* loop;         // looped while in the hand; nullptr = none
    engine::Vec2 reach;       // the eraser dot from the finger, design units, not scaled
    bool erasesCanvas;        // stamps along the stroke, shifted like the reach
    int doneAtPointsLeft;     // done with this many path points left or fewer; -1 = the hair decides
    bool bubblesNext;         // the next list: the bubble points, else the cream points
};

// Tool 1..6.
const HairSpaTool& hairSpaTool(int tool);
