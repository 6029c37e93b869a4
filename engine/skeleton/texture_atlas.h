// The text atlas of a skeleton: pages (one picture each) and named regions.
//
//   Fire.png                 <- page: its picture file
//   size: 512,256            <- page lines: size, format, filter, repeat
//   format: RGBA8888
//   filter: Linear,Linear
//   repeat: none
//   flame                    <- region name
//     rotate: false          <- region lines: rotate, xy, size, orig, offset, index
//     xy: 2, 2
//     size: 120, 200
//     orig: 128, 210
//     offset: 4, 5
//     index: -1
//
// A blank line ends a page; the next name line starts another. Region
// positions count y down from the page's top row; offsets count from the
// bottom-left of the original picture. A rotated region is stored in the page
// turned 90 degrees counter-clockwise (it takes size.y x size.x pixels).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace engine {

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;  // 0 when the file gives no size
    std::string format, filter, repeat;
    RefPtr<Texture> texture;  // set when the pictures are loaded
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    bool rotate = false;
    int x = 0, y = 0, width = 0, height = 0;  // width x height before the turn
    int origWidth = 0, origHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
};

struct TextureAtlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    // Index into regions, or -1.
    int find(std::string_view name) const;
};

// Caps on what one atlas may declare.
constexpr int kMaxAtlasSide = 16384;
constexpr size_t kMaxAtlasRegions = 20000;

// Null when the text is not an atlas: a region before any page, a region line
// that cannot be read, a region without position or size, or outside its page.
std::optional<TextureAtlas> parseAtlas(std::string_view text);

}  // namespace engine
