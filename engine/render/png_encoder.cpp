/*
 * Builds a PNG in memory by cutting the image into horizontal strips that are filtered and
 * deflated independently, then joined into one zlib stream inside a single IDAT chunk. Each strip
 * fills its own record, so the threads share just the image and a lookup table, both read-only
 * while they run. The caller's thread takes the last strip and joins the helpers before any result
 * is read. Strip order matters afterwards: both the deflate data and the checksums are combined
 * from top to bottom.
 */
#include "engine/render/png_encoder.h"

#ifndef __EMSCRIPTEN__

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include <zlib.h>

#include "engine/render/image_io.h"

namespace engine {

namespace {

// Rows a strip has at least, and strips at most: below that, threads cost more than they save.
constexpr int kMinStripRows = 64;
constexpr int kMaxStrips = 4;

// straightChannel(c, a) at [a * 256 + c].
const std::array<uint8_t, 256 * 256>& straightTable() {
    // A function-local static is initialised once even when several strips arrive here together;
    // the others wait until it is filled.
    static const std::array<uint8_t, 256 * 256> table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c) t[a * 256 + c] = straightChannel(c, a);
        return t;
    }();
    return table;
}

// Written by one thread and read after the join, so it needs no lock. The checksum starts at 1,
// the Adler-32 of no data, and `length` counts bytes before compression.
struct Strip {
    int firstRow = 0, endRow = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 1, length = 0;
    bool ok = false;
};

// Filters the strip's rows (straight alpha) and deflates them as raw deflate data.
void encodeStrip(const Image& img, bool last, Strip& s) {
    const size_t stride = size_t(img.width) * 4, rowLength = stride + 1;
    const auto& straight = straightTable();
    std::vector<uint8_t> row(stride);
    std::vector<uint8_t> raw(rowLength * size_t(s.endRow - s.firstRow));
    for (int y = s.firstRow; y < s.endRow; ++y) {
        const uint8_t* src = img.rgba.data() + size_t(y) * stride;
        // Colour is converted before filtering, since the filter must see the bytes the file will
        // hold. For example, channel 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
        if (img.premultiplied) {
            for (size_t i = 0; i < stride; i += 4) {
                const uint8_t* t = straight.data() + size_t(src[i + 3]) * 256;
                row[i] = t[src[i]];
                row[i + 1] = t[src[i + 1]];
                row[i + 2] = t[src[i + 2]];
                row[i + 3] = src[i + 3];
            }
            src = row.data();
        }
        uint8_t* out = raw.data() + size_t(y - s.firstRow) * rowLength;
        out[0] = 1;  // Sub: each byte less the same channel of the pixel on its left
        // The first pixel has no left neighbour, which Sub treats as zero, so it is stored
        // unchanged.
        std::memcpy(out + 1, src, 4);
        // Differences wrap modulo 256, and a PNG reader adds them back the same way: 10 after 250
        // is stored as 16.
        for (size_t i = 4; i < stride; ++i) out[1 + i] = uint8_t(src[i] - src[i - 4]);
    }
    s.length = uLong(raw.size());
    s.adler = adler32(1, raw.data(), uInt(raw.size()));
    z_stream z{};
    // Negative window bits give raw deflate, without a zlib header or trailer per strip;
    // encodePngFast writes one pair for the whole stream.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    s.deflated.resize(deflateBound(&z, s.length) + 16);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = s.deflated.data();
    z.avail_out = uInt(s.deflated.size());
    // A sync flush ends on a byte boundary without marking a final block, so the next strip can
    // follow directly. Only the last strip may finish the stream, or a reader would stop early.
    int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    s.deflated.resize(s.deflated.size() - z.avail_out);
    deflateEnd(&z);
    s.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

// The length field counts the data alone, while the CRC also covers the four type bytes, hence
// `size + 4`.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put32(out, uint32_t(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(size + 4))));
}

}  // namespace

std::vector<uint8_t> encodePngFast(const Image& img) {
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) return {};
    // hardware_concurrency() may return 0 when the count is unknown.
    int cores = std::max(1, int(std::thread::hardware_concurrency()));
    int count = std::clamp(img.height / kMinStripRows, 1, std::min(kMaxStrips, cores));
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Each strip ends where the next begins, so no row is lost to rounding: 200 rows in 3
        // strips give 0-66, 66-133 and 133-200, ends excluded.
        strips[size_t(k)].firstRow = int(int64_t(img.height) * k / count);
        strips[size_t(k)].endRow = int(int64_t(img.height) * (k + 1) / count);
    }
    std::vector<std::thread> helpers;
    // The helpers hold references into `strips`, so the vector must not be resized until they are
    // joined.
    for (int k = 0; k + 1 < count; ++k) helpers.emplace_back([&img, &s = strips[size_t(k)]] { encodeStrip(img, false, s); });
    encodeStrip(img, true, strips.back());
    for (auto& t : helpers) t.join();

    // One zlib stream: its header (fastest level), the strips, the Adler-32 of all rows.
    std::vector<uint8_t> data = {0x78, 0x01};
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) return {};
        data.insert(data.end(), s.deflated.begin(), s.deflated.end());
        adler = adler32_combine(adler, s.adler, z_off_t(s.length));
    }
    put32(data, uint32_t(adler));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(img.width));
    put32(header, uint32_t(img.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header.data(), header.size());
    chunk(out, "IDAT", data.data(), data.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
