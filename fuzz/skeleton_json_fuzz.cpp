// Skeleton descriptions against a fixed atlas: parse, then play every
// animation on a few tracks, hide a slot, pose and draw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/draw_pass.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/texture_atlas.h"

namespace {

// Two pages cover both ends of the format. flame is trimmed, 60x90 pixels of a 64x96 original, and
// glow is packed rotated, while a and b carry just a position and a size.
const char* kAtlas = R"(
fire.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
flame
  rotate: false
  xy: 2, 2
  size: 60, 90
  orig: 64, 96
  offset: 2, 3
  index: -1
glow
  rotate: true
  xy: 70, 2
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1

second.png
size: 64,64
a
  xy: 0, 0
  size: 16, 16
b
  xy: 16, 0
  size: 16, 16
)";

// Built on the first call and shared by every later input, so the atlas text is parsed once per
// process.
const engine::TextureAtlas& fixedAtlas() {
    static const engine::TextureAtlas atlas = [] {
        engine::TextureAtlas a = engine::parseAtlas(kAtlas).value_or(engine::TextureAtlas{});
        // If parsing failed, the atlas would be empty and this loop would have no page to give a
        // texture to.
        for (auto& page : a.pages) page.texture = engine::make<engine::Texture>(page.file, 256, 128);
        return a;
    }();
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    // The input has no terminating zero, so its size has to travel with the pointer.
    auto skeleton = parseSkeletonData(std::string_view(reinterpret_cast<const char*>(data), size), fixedAtlas());
    if (!skeleton) return 0;

    auto node = make<SkeletonAnimation>(skeleton);
    node->setScale(0.75f);
    size_t played = 0;
    for (const Animation& a : skeleton->animations) {
        // The test sees the count before the increment and the body after it, so at most eight
        // animations play, numbered 1 to 8. The first goes to track 1 with a false flag, the
        // second to track 2 with true, the third to track 0 with false.
        if (played++ == 8) break;
        node->setAnimation(int(played % 3), a.name, played % 2 == 0);
        node->update(0.4f);
        node->pose();
    }
    // front() on an empty list is undefined, and a description without slots may still parse.
    if (!skeleton->slots.empty()) node->setSlotAlpha(skeleton->slots.front().name, 0.5f);
    for (int i = 0; i < 4; ++i) node->update(0.7f);
    DrawPass pass;
    node->visit(pass, Affine::identity(), 255);
    pass.finish();
    return 0;
}
