// A small test skeleton: root -> arm -> hand, four slots on two atlas pages,
// an additive slot, and two animations.
#pragma once

#include <string>

namespace fx_test {

// A blank line ends one page and starts the next, and the text itself opens with one. The arm
// region is stored turned: its size reads 20 x 4, yet it covers 4 x 20 pixels at (40, 0). b2region
// holds 8 x 8 packed pixels of a 16 x 16 picture, placed at offset (4, 2). The tests check these
// numbers directly, so a change here needs matching changes there.
inline const char* kTestAtlas = R"(
page1.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 40, 0
  size: 20, 4
  orig: 20, 4
  offset: 0, 0
  index: -1
glow
  rotate: false
  xy: 0, 32
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1

page2.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
b1
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
b2region
  rotate: false
  xy: 8, 0
  size: 8, 8
  orig: 16, 16
  offset: 4, 2
  index: -1
)";

// Parents are listed before their children. At rest the hand sits at x 10 + 20 = 30 from the root.
// Attachment "b2" names its region separately, as "b2region". "wave" lasts 2 seconds, its latest
// key, although the hand's scale and the arm's colour have their last keys at 1; "Idle" lasts 0.5.
inline const char* kTestSkeleton = R"({
  "skeleton": {"hash": "test", "spine": "3.8", "width": 100, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "length": 20},
    {"name": "hand", "parent": "arm", "x": 20}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff8040ff"},
    {"name": "glow", "bone": "hand", "attachment": "glow", "blend": "additive"},
    {"name": "other", "bone": "hand", "attachment": "b1"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 40, "height": 20}},
      "armSlot": {"arm": {"x": 10, "width": 20, "height": 4}},
      "glow": {"glow": {"width": 8, "height": 8}},
      "other": {"b1": {"width": 8, "height": 8}, "b2": {"name": "b2region", "width": 16, "height": 16}}
    }
  },
  "animations": {
    "wave": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]},
        "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 100, "y": 0}]},
        "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 2}]}
      },
      "slots": {
        "armSlot": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]},
        "other": {"attachment": [{"time": 0, "name": "b1"}, {"time": 1.5, "name": "b2"}]}
      }
    },
    "Idle": {
      "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}
    }
  }
})";

}  // namespace fx_test
