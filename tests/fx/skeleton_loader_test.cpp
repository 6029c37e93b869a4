/*
 * Checks how atlas and skeleton texts are parsed, both for what is read and for what is refused.
 * Tables of named texts go through parseAtlas, or through parseSkeletonData together with a
 * freshly parsed kTestAtlas, and a refused text gives a result that tests false. Small skeletons
 * are put together by skeletonWith, so each case shows only the part that matters. A second table
 * holds unusual skeletons that must still load, and one of them is examined further to see its
 * keys sorted by time.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/texture_atlas.h"
#include "skeleton_files.h"

namespace {

using namespace engine;
using namespace fx_test;

// Reads the shared atlas and compares page and region fields with the numbers written in it.
TEST(TextureAtlasParse, PagesAndRegions) {
    auto atlas = parseAtlas(kTestAtlas);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[0].file, "page1.png");
    EXPECT_EQ(atlas->pages[0].width, 64);
    EXPECT_EQ(atlas->pages[0].format, "RGBA8888");
    EXPECT_EQ(atlas->pages[0].filter, "Linear,Linear");
    EXPECT_EQ(atlas->pages[0].repeat, "none");
    EXPECT_EQ(atlas->pages[1].height, 32);
    ASSERT_EQ(atlas->regions.size(), 5u);
    // find returns an index, or -1 for an unknown name, so the cast relies on the region being
    // there.
    const AtlasRegion& arm = atlas->regions[size_t(atlas->find("arm"))];
    EXPECT_TRUE(arm.rotate);
    EXPECT_EQ(arm.x, 40);
    // The size is kept as written, not swapped for the turn: the width stays 20 although the
    // region is 4 pixels wide in the page.
    EXPECT_EQ(arm.width, 20);
    EXPECT_EQ(arm.page, 0);
    // The packed size and the original size are separate fields, needed to place trimmed pixels
    // inside the full picture.
    const AtlasRegion& b2 = atlas->regions[size_t(atlas->find("b2region"))];
    EXPECT_EQ(b2.page, 1);
    EXPECT_EQ(b2.origWidth, 16);
    EXPECT_EQ(b2.offsetX, 4);
    EXPECT_EQ(b2.offsetY, 2);
    EXPECT_EQ(atlas->find("nothing"), -1);
}

// Leaves out format, filter, repeat, rotate, orig and offset, and ends each line with CR LF. A
// carriage return left on the line would make the name "flame\r" and fail the comparison.
TEST(TextureAtlasParse, OptionalLinesAndWindowsEndings) {
    auto atlas = parseAtlas("\r\nfire.png\r\nsize: 16, 16\r\nflame\r\n  xy: 1, 2\r\n  size: 3, 4\r\n  index: 7\r\n");
    ASSERT_TRUE(atlas);
    const AtlasRegion& r = atlas->regions.at(0);
    EXPECT_EQ(r.name, "flame");
    EXPECT_EQ(r.origWidth, 3) << "orig defaults to the size";
    EXPECT_EQ(r.origHeight, 4);
    EXPECT_EQ(r.index, 7);
    EXPECT_FALSE(r.rotate);
}

// A text under a readable name, which is printed when its case fails. It serves the table of
// loadable skeletons as well as the damaged ones.
struct BadText {
    const char* name;
    std::string text;
};

TEST(TextureAtlasParse, DamagedAtlasesAreRefused) {
    // Some of these turn on arithmetic. "outside its page" reaches x 4 + 8 = 12 on a page 8 wide,
    // while its height fits. "turned outside its page" would fit unturned, at 4 + 2 = 6 by 8, but
    // the turn makes it 8 wide and so reaches 12. The huge number does not fit a 32-bit int.
    const BadText cases[] = {
        {"empty", ""},
        {"only blank lines", "\n\n\n"},
        {"missing page: key first", "  xy: 1, 1\n  size: 2, 2\n"},
        {"missing page after a blank line", "p.png\nsize: 8,8\n\n  xy: 0, 0\n"},
        {"region without position", "p.png\nr\n  size: 2, 2\n"},
        {"region without size", "p.png\nr\n  xy: 2, 2\n"},
        {"letters for numbers", "p.png\nr\n  xy: a, b\n  size: 2, 2\n"},
        {"three numbers", "p.png\nr\n  xy: 1, 2, 3\n  size: 2, 2\n"},
        {"one number", "p.png\nr\n  xy: 1\n  size: 2, 2\n"},
        {"huge numbers", "p.png\nr\n  xy: 99999999999, 0\n  size: 2, 2\n"},
        {"negative size", "p.png\nr\n  xy: 0, 0\n  size: -2, 2\n"},
        {"outside its page", "p.png\nsize: 8, 8\nr\n  xy: 4, 4\n  size: 8, 2\n"},
        {"turned outside its page", "p.png\nsize: 8, 8\nr\n  rotate: true\n  xy: 4, 0\n  size: 2, 8\n"},
        {"odd rotate", "p.png\nr\n  rotate: sideways\n  xy: 0, 0\n  size: 2, 2\n"},
        {"bad page size", "p.png\nsize: big\n"},
    };
    // EXPECT rather than ASSERT, so one failing case does not hide the rest.
    for (const auto& c : cases) EXPECT_FALSE(parseAtlas(c.text)) << c.name;
}

// Both arguments are raw JSON, pasted in unchecked, so damaged parts reach the parser as they are.
// rest holds further members without a leading comma: "[]" and "\"skins\": 3" give {"bones": [],
// "skins": 3}.
std::string skeletonWith(const std::string& bones, const std::string& rest = "") {
    return "{\"bones\": " + bones + (rest.empty() ? "" : ", " + rest) + "}";
}

// Each text has one thing wrong, and the whole skeleton is refused rather than loaded in part.
TEST(SkeletonDataParse, DamagedDescriptionsGiveNull) {
    std::string good = kTestSkeleton;
    const std::string root = "[{\"name\": \"root\"}]";
    // A parent must stand earlier in the list than its child, so a forward reference fails just
    // like an unknown name. 1e300 is a valid double but lies beyond the range of a float, about
    // 3.4e38.
    const BadText cases[] = {
        {"empty", ""},
        {"syntax error", "{\"bones\": [}"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"root is a list", "[1, 2]"},
        {"no bones", "{\"slots\": []}"},
        {"bones not a list", skeletonWith("{}")},
        {"no bone at all", skeletonWith("[]")},
        {"bone without name", skeletonWith("[{\"x\": 1}]")},
        {"bone name a number", skeletonWith("[{\"name\": 5}]")},
        {"unknown parent", skeletonWith("[{\"name\": \"a\", \"parent\": \"zz\"}]")},
        {"parent declared later", skeletonWith("[{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]")},
        {"own parent", skeletonWith("[{\"name\": \"a\", \"parent\": \"a\"}]")},
        {"duplicate bone", skeletonWith("[{\"name\": \"a\"}, {\"name\": \"a\"}]")},
        {"x as text", skeletonWith("[{\"name\": \"a\", \"x\": \"10\"}]")},
        {"huge number", skeletonWith("[{\"name\": \"a\", \"x\": 1e300}]")},
        {"slot on unknown bone", skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"nope\"}]")},
        {"slot without bone", skeletonWith(root, "\"slots\": [{\"name\": \"s\"}]")},
        {"slot colour not hex", skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\", \"color\": \"ffzzffff\"}]")},
        {"slot colour too short", skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\", \"color\": \"fff\"}]")},
        {"skin for unknown slot", skeletonWith(root, "\"skins\": {\"default\": {\"nope\": {\"a\": {}}}}")},
        {"skins a number", skeletonWith(root, "\"skins\": 3")},
        {"attachment width as text",
         skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\"}], "
                            "\"skins\": {\"default\": {\"s\": {\"a\": {\"width\": \"wide\"}}}}")},
        {"animation for unknown bone",
         skeletonWith(root, "\"animations\": {\"a\": {\"bones\": {\"nope\": {\"rotate\": []}}}}")},
        {"animation for unknown slot",
         skeletonWith(root, "\"animations\": {\"a\": {\"slots\": {\"nope\": {\"color\": []}}}}")},
        {"negative key time",
         skeletonWith(root, "\"animations\": {\"a\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": -1, \"angle\": 3}]}}}}")},
        {"key time as text",
         skeletonWith(root, "\"animations\": {\"a\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": \"0\"}]}}}}")},
        {"keys not a list",
         skeletonWith(root, "\"animations\": {\"a\": {\"bones\": {\"root\": {\"translate\": {\"time\": 0}}}}}")},
        {"animations a list", skeletonWith(root, "\"animations\": []")},
    };
    for (const auto& c : cases) {
        // parseSkeletonData takes the atlas by move, so every case needs its own; a reused one
        // would already be moved from.
        auto atlas = parseAtlas(kTestAtlas);
        ASSERT_TRUE(atlas);
        EXPECT_FALSE(parseSkeletonData(c.text, std::move(*atlas))) << c.name;
    }
}

// The counterpart of the damaged texts: missing, null or unknown optional parts must not stop a
// skeleton from loading.
TEST(SkeletonDataParse, OddButUsableDescriptionsLoad) {
    const std::string root = "[{\"name\": \"root\"}]";
    // The order matters: the check after the loop picks "keys out of order" by its index, 5.
    const BadText cases[] = {
        {"only bones", skeletonWith(root)},
        {"nulls for optional values", skeletonWith("[{\"name\": \"root\", \"parent\": null, \"x\": null}]")},
        {"attachment missing from the atlas",
         skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\", \"attachment\": \"a\"}], "
                            "\"skins\": {\"default\": {\"s\": {\"a\": {\"width\": 4, \"height\": 4}}}}")},
        {"other attachment kinds skipped",
         skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\"}], "
                            "\"skins\": {\"default\": {\"s\": {\"m\": {\"type\": \"mesh\", \"uvs\": [1]}}}}")},
        {"skins as a list",
         skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\"}], "
                            "\"skins\": [{\"name\": \"default\", \"attachments\": {\"s\": {\"body\": {}}}}]")},
        {"keys out of order",
         skeletonWith(root, "\"animations\": {\"a\": {\"bones\": {\"root\": {\"rotate\": "
                            "[{\"time\": 1, \"angle\": 10}, {\"angle\": 0}]}}}}")},
        {"unknown blend is normal",
         skeletonWith(root, "\"slots\": [{\"name\": \"s\", \"bone\": \"root\", \"blend\": \"glow\"}]")},
    };
    for (const auto& c : cases) {
        auto atlas = parseAtlas(kTestAtlas);
        ASSERT_TRUE(atlas);
        EXPECT_TRUE(parseSkeletonData(c.text, std::move(*atlas))) << c.name;
    }
    auto atlas = parseAtlas(kTestAtlas);
    // The text lists the key at time 1 first, then one without a time, which counts as 0. After
    // sorting, the key at 0 leads, angle 10 comes second, and the duration is the latest time, 1.
    auto sorted = parseSkeletonData(cases[5].text, std::move(*atlas));
    ASSERT_TRUE(sorted);
    const auto& keys = sorted->animations.at(0).bones.at(0).rotate;
    EXPECT_EQ(keys.at(0).time, 0);
    EXPECT_EQ(keys.at(1).angle, 10);
    EXPECT_EQ(sorted->animations[0].duration, 1);
}

}  // namespace
