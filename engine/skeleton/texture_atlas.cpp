/*
 * Parses the atlas text in one pass, a line at a time. Each line is blank, a name or a key line;
 * key lines go to the open region if there is one, otherwise to the last page. A region gathers
 * its values line by line and is checked as a whole when it closes, because its lines may come in
 * any order. The first line or region that fails ends the parse without a result.
 */
#include "engine/skeleton/texture_atlas.h"

#include <charconv>

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// "a, b" (or a single value, or four) as integers within the atlas caps.
bool readInts(std::string_view value, int* out, int count) {
    // Each pass reads up to the next comma and drops it, so the number of values must match
    // exactly: with count 2, "2, 2" is read, while "2" and "2,2,2" fail.
    for (int i = 0; i < count; ++i) {
        auto comma = value.find(',');
        std::string_view part = trim(value.substr(0, comma));
        if (part.empty()) return false;
        // from_chars takes a minus sign but not a plus.
        if (part.front() == '+') part.remove_prefix(1);
        int v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (ec != std::errc() || end != part.data() + part.size()) return false;
        // The cap also keeps the sums in finishRegion small: x + w is at most 32768, far from int
        // overflow.
        if (v < -kMaxAtlasSide || v > kMaxAtlasSide) return false;
        out[i] = v;
        if (i + 1 < count) {
            if (comma == std::string_view::npos) return false;
            value.remove_prefix(comma + 1);
        } else if (comma != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool readRotate(std::string_view value, bool& rotate) {
    // Only no turn and a quarter turn are known; another angle, such as 180, fails the parse.
    if (value == "true" || value == "90") rotate = true;
    else if (value == "false" || value == "0") rotate = false;
    else return false;
    return true;
}

// Records which lines a region has had, since 0 is a legal value and cannot mark a missing one.
struct RegionFields {
    bool xy = false, size = false, orig = false;
};

bool setPageKey(AtlasPage& page, std::string_view key, std::string_view value) {
    if (key == "size") {
        int wh[2];
        if (!readInts(value, wh, 2) || wh[0] < 0 || wh[1] < 0) return false;
        page.width = wh[0];
        page.height = wh[1];
    } else if (key == "format") {
        page.format = value;
    } else if (key == "filter") {
        page.filter = value;
    } else if (key == "repeat") {
        page.repeat = value;
    }
    return true;  // other page keys are not needed for drawing
}

bool setRegionKey(AtlasRegion& r, RegionFields& seen, std::string_view key, std::string_view value) {
    int v[4];
    if (key == "rotate") return readRotate(value, r.rotate);
    if (key == "xy") {
        if (!readInts(value, v, 2)) return false;
        r.x = v[0], r.y = v[1], seen.xy = true;
    } else if (key == "size") {
        if (!readInts(value, v, 2)) return false;
        r.width = v[0], r.height = v[1], seen.size = true;
    } else if (key == "bounds") {
        if (!readInts(value, v, 4)) return false;
        // One bounds line does the work of xy and size, so it sets both flags.
        r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3], seen.xy = seen.size = true;
    } else if (key == "orig") {
        if (!readInts(value, v, 2)) return false;
        r.origWidth = v[0], r.origHeight = v[1], seen.orig = true;
    } else if (key == "offset") {
        if (!readInts(value, v, 2)) return false;
        r.offsetX = v[0], r.offsetY = v[1];
    } else if (key == "offsets") {
        if (!readInts(value, v, 4)) return false;
        r.offsetX = v[0], r.offsetY = v[1], r.origWidth = v[2], r.origHeight = v[3], seen.orig = true;
    } else if (key == "index") {
        if (!readInts(value, v, 1)) return false;
        r.index = v[0];
    }
    return true;
}

bool finishRegion(AtlasRegion& r, const RegionFields& seen, const AtlasPage& page) {
    if (!seen.xy || !seen.size) return false;
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0) return false;
    // Without an original size the picture counts as untrimmed, so the stored size is used.
    if (!seen.orig) r.origWidth = r.width, r.origHeight = r.height;
    if (r.origWidth < 0 || r.origHeight < 0) return false;
    // A turned region swaps its sides in the page: 120 x 200 at 2, 2 reaches x = 202 and y = 122.
    int w = r.rotate ? r.height : r.width, h = r.rotate ? r.width : r.height;
    // A page width or height of 0 means it was not given, so that side goes unchecked.
    if (page.width > 0 && r.x + w > page.width) return false;
    if (page.height > 0 && r.y + h > page.height) return false;
    return true;
}

}  // namespace

int TextureAtlas::find(std::string_view name) const {
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i].name == name) return int(i);
    return -1;
}

std::optional<TextureAtlas> parseAtlas(std::string_view text) {
    TextureAtlas atlas;
    bool pageNext = true;    // after a blank line (or at the start) a name is a page
    bool inRegion = false;   // key lines belong to the last region
    RegionFields seen;

    // Runs wherever a region can end: at a blank line, at the next name and at the end of the
    // text. It must come before a new page or region is pushed, because it checks the last of
    // each.
    auto closeRegion = [&]() {
        if (!inRegion) return true;
        inRegion = false;
        return finishRegion(atlas.regions.back(), seen, atlas.pages.back());
    };

    while (!text.empty()) {
        auto eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        // A last line without a newline takes the rest of the text, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);

        if (line.empty()) {
            if (!closeRegion()) return std::nullopt;
            pageNext = true;
            continue;
        }
        auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!closeRegion()) return std::nullopt;
            if (pageNext) {
                atlas.pages.push_back({});
                atlas.pages.back().file = line;
                pageNext = false;
                continue;
            }
            if (atlas.pages.empty() || atlas.regions.size() >= kMaxAtlasRegions) return std::nullopt;
            AtlasRegion r;
            r.name = line;
            // An index stays valid when the pages vector grows, where a pointer would not.
            r.page = int(atlas.pages.size()) - 1;
            atlas.regions.push_back(std::move(r));
            inRegion = true;
            seen = {};
            continue;
        }
        std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // pageNext is still set after a blank line, so a key there is refused rather than added to
        // the page before.
        if (pageNext || atlas.pages.empty()) return std::nullopt;  // a key with no page
        bool ok = inRegion ? setRegionKey(atlas.regions.back(), seen, key, value)
                           : setPageKey(atlas.pages.back(), key, value);
        if (!ok) return std::nullopt;
    }
    if (!closeRegion()) return std::nullopt;
    if (atlas.pages.empty()) return std::nullopt;
    return atlas;
}

}  // namespace engine
