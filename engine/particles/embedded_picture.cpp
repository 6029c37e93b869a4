#include "engine/particles/embedded_picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/render/third_party/stb_image.h"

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

uint32_t littleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The deflate data of a one-member gzip file, between its header (with any
// extra field, name, comment and header checksum) and its 8-byte trailer.
bool gzipBody(const std::vector<uint8_t>& b, size_t& begin, size_t& end) {
    constexpr uint8_t kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16;
    if (b.size() < 18 || b[2] != 8) return false;  // deflate is the only method
    const uint8_t flags = b[3];
    size_t at = 10;
    if (flags & kExtra) {
        if (at + 2 > b.size()) return false;
        at += 2 + (size_t(b[at]) | size_t(b[at + 1]) << 8);
    }
    for (uint8_t text : {kName, kComment}) {
        if (!(flags & text)) continue;
        while (at < b.size() && b[at] != 0) ++at;
        ++at;
    }
    if (flags & kHeaderCrc) at += 2;
    if (at + 8 > b.size()) return false;
    begin = at;
    end = b.size() - 8;
    return true;
}

uint32_t crc32Of(const std::vector<uint8_t>& bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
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
    if (packed.size() < 2) return std::nullopt;
    const bool gzip = packed[0] == 0x1F && packed[1] == 0x8B;
    const bool zlib = (packed[0] & 0x0F) == 8 && (unsigned(packed[0]) << 8 | packed[1]) % 31 == 0;
    if (!gzip && !zlib) return std::nullopt;
    size_t begin = 2, end = packed.size();  // zlib: after its 2-byte header; its checksum is not read
    uint32_t wantedSize = 0, wantedCrc = 0;
    if (gzip) {
        if (!gzipBody(packed, begin, end)) return std::nullopt;
        wantedCrc = littleEndian32(packed.data() + end);
        wantedSize = littleEndian32(packed.data() + end + 4);
        // The trailer holds the size modulo 2^32; more than that is past any limit here.
        if (wantedSize > maxBytes) return std::nullopt;
    }
    // The trailer stays in the input: the decoder wants two bytes past the last
    // code it reads, and fails at the very end of its input.
    const char* in = reinterpret_cast<const char*>(packed.data() + begin);
    const int inSize = int(packed.size() - begin);
    // Into a buffer of a fixed size, so damage cannot make it grow without end:
    // gzip names the size; for zlib the buffer doubles up to the limit.
    size_t room = gzip ? size_t(wantedSize) + 1 : std::min(maxBytes + 1, packed.size() * 4 + 1024);
    for (;;) {
        std::vector<uint8_t> out(room);
        char* buf = reinterpret_cast<char*>(out.data());
        int got = stbi_zlib_decode_noheader_buffer(buf, int(room), in, inSize);
        if (got >= 0) {
            if (size_t(got) > maxBytes) return std::nullopt;
            out.resize(size_t(got));
            if (gzip && (size_t(got) != wantedSize || crc32Of(out) != wantedCrc)) return std::nullopt;
            return out;
        }
        if (gzip || room > maxBytes) return std::nullopt;
        room = std::min(maxBytes + 1, room * 2);
    }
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
