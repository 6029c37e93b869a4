// Text atlases: parse, then draw one slot per region (up to 64) so every
// region's page, turn, offsets and sizes go through the quad maths.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/draw_pass.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/texture_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    auto atlas = parseAtlas(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!atlas) return 0;
    // Gives each page a small texture made in memory, so no picture file is needed for the regions
    // to be drawn.
    for (auto& page : atlas->pages) page.texture = make<Texture>(page.file, 64, 32);

    auto skeleton = make<SkeletonData>();
    skeleton->bones.push_back({"root", -1, 0, 0, 15, 1, 1, 0});
    // The cap bounds the work per input. Slot names carry the index, so they stay distinct even
    // when region names repeat.
    for (size_t i = 0; i < atlas->regions.size() && i < 64; ++i) {
        const AtlasRegion& r = atlas->regions[i];
        SlotData slot;
        slot.name = "slot" + std::to_string(i);
        slot.attachment = r.name;
        RegionAttachment a;
        a.name = a.path = r.name;
        a.width = float(r.origWidth);
        a.height = float(r.origHeight);
        // Looked up by name, so regions that share a name may get the same one.
        a.region = atlas->find(r.name);
        slot.attachments.push_back(a);
        skeleton->slots.push_back(std::move(slot));
    }
    // Moved only after the loop, which still reads the regions and calls find() on the atlas.
    skeleton->atlas = std::move(*atlas);

    auto node = make<SkeletonAnimation>(skeleton);
    DrawPass pass;
    node->visit(pass, Affine::identity(), 255);
    pass.finish();
    return 0;
}
