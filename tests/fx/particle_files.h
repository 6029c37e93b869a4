// Particle descriptions written by tests: a property list from key/value pairs,
// and an embedded picture packed the way description files carry one.
#pragma once

#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/image_io.h"

namespace fx_test {

// One key and its value element, from which plistText builds two lines of the dict.
struct PlistEntry {
    std::string key;
    // Left out of the output when kind is true or false, as those are written as empty elements.
    std::string value;        // the element text
    // Written as the element name itself. With this default, a bare pair such as {"angle", "90"}
    // becomes a real.
    std::string kind = "real";  // real, integer, string, true, false
};

// Joins the entries in the order given, keeping duplicates. Nothing is escaped, so keys and values
// must already be valid XML text.
inline std::string plistText(const std::vector<PlistEntry>& entries) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& e : entries) {
        s += "  <key>" + e.key + "</key>\n";
        if (e.kind == "true" || e.kind == "false") s += "  <" + e.kind + "/>\n";
        else s += "  <" + e.kind + ">" + e.value + "</" + e.kind + ">\n";
    }
    return s + "</dict>\n</plist>\n";
}

// A small burst: `max` particles living `life` (+- `lifeVar`) seconds, emitted over `duration`.
inline std::vector<PlistEntry> burstEntries(int max, float life, float lifeVar, float duration) {
    // std::to_string writes a float with six decimals, so a life of 0.5 becomes "0.500000".
    // Entries without a third field are written as real.
    return {
        {"maxParticles", std::to_string(max), "integer"},
        {"duration", std::to_string(duration)},
        {"emitterType", "0"},
        {"particleLifespan", std::to_string(life)},
        {"particleLifespanVariance", std::to_string(lifeVar)},
        {"angle", "90"},
        {"angleVariance", "30"},
        {"speed", "100"},
        {"speedVariance", "20"},
        {"startParticleSize", "16"},
        {"finishParticleSize", "4"},
        {"startColorRed", "1"}, {"startColorGreen", "1"}, {"startColorBlue", "1"}, {"startColorAlpha", "1"},
        {"finishColorRed", "1"}, {"finishColorGreen", "1"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0"},
        {"blendFuncSource", "770", "integer"},
        {"blendFuncDestination", "1", "integer"},
        {"textureFileName", "dot.png", "string"},
    };
}

// The pixel bytes end up 4 * w * h long: a 2 x 3 picture has 24. A zero side leaves them empty.
inline engine::Image solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    engine::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

// Compresses everything in a single deflate call, which works because the output buffer is sized
// for the worst case beforehand.
inline std::vector<uint8_t> gzipBytes(const std::vector<uint8_t>& raw) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // +16: gzip header
    // deflateBound depends on the stream's settings, so it has to come after deflateInit2.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(raw.size())) + 32);
    zs.next_in = const_cast<Bytef*>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer from its worst-case size down to the bytes really written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Turns each three bytes into four characters and pads a shorter rest with '='. Empty input gives
// an empty string.
inline std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, read six bits at a time from the top: 77, 97, 110
        // give 19, 22, 5, 46, which is "TWFu".
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int k = 3; k >= 0; --k) s += abc[(v >> (6 * k)) & 63];
    }
    // One byte left: 77 gives 19 and 16, so "TQ==". With no bytes left, neither branch runs.
    if (i + 1 == bytes.size()) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        s += abc[v >> 18];
        s += abc[(v >> 12) & 63];
        s += "==";
    } else if (i + 2 == bytes.size()) {
        // Two bytes left: 77, 97 give 19, 22 and 4, so "TWE=".
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        s += abc[v >> 18];
        s += abc[(v >> 12) & 63];
        s += abc[(v >> 6) & 63];
        s += '=';
    }
    return s;
}

// Base64 of a gzip-compressed PNG, as description files embed pictures.
inline std::string embeddedPng(const engine::Image& img) { return base64(gzipBytes(engine::encodePng(img))); }

}  // namespace fx_test
