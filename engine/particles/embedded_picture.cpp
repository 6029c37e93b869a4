#include "engine/particles/embedded_picture.h"

#include <zlib.h>

#include "engine/render/image_io.h"

namespace engine {

namespace {

int sextet(char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            padding = true;
            continue;
        }
        int v = sextet(ch);
        if (v < 0 || padding) return std::nullopt;  // data after padding is damage too
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t maxBytes) {
    if (packed.empty()) return std::nullopt;
    z_stream zs{};
    // 15 window bits + 32: detect gzip or zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        size_t got = sizeof chunk - zs.avail_out;
        if (out.size() + got > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) break;  // truncated stream
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

Image decodeEmbeddedPicture(std::string_view base64) {
    auto packed = decodeBase64(base64);
    if (!packed || packed->empty()) return {};
    constexpr size_t kMaxFileBytes = 32u << 20;
    std::vector<uint8_t> bytes;
    if (auto inflated = inflateBytes(*packed, kMaxFileBytes)) bytes = std::move(*inflated);
    else bytes = std::move(*packed);
    ImageInfo info = readImageInfo(bytes);
    if (!info.ok() || info.width > kMaxEmbeddedSide || info.height > kMaxEmbeddedSide) return {};
    Image img = decodeImage(bytes);
    if (img.empty()) return {};
    premultiply(img);
    return img;
}

}  // namespace engine
