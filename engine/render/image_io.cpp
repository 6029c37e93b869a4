#include "engine/render/image_io.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/third_party/stb_image.h"
#ifdef __EMSCRIPTEN__
#include <stb/stb_image_write.h>
#else
#include "engine/render/png_encoder.h"
#endif

#include "engine/platform/file_system.h"

namespace engine {

namespace {

// Larger than any texture a phone takes; a header claiming more is damage, and
// decoding it would only exhaust memory.
constexpr unsigned kMaxSide = 16384;

bool sane(unsigned w, unsigned h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

bool isPng(const std::vector<uint8_t>& b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

// A header can claim any size; the file must be able to hold it. Deflate packs at
// most 1032 bytes into one, so a PNG smaller than its rows / 1032 lies.
bool pngBodyCanHold(const std::vector<uint8_t>& b, unsigned w, unsigned h) {
    constexpr double kDeflateMaxRatio = 1032;
    // Signature, then the IHDR chunk: length, "IHDR", width, height, bit depth, colour type.
    if (b.size() < 8 + 8 + 10 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    unsigned depth = b[24], colourType = b[25];
    unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    double rowBytes = 1 + std::ceil(double(w) * channels * depth / 8);
    return double(b.size()) * kDeflateMaxRatio >= rowBytes * h;
}

// Every 8 x 8 block of a JPEG costs at least one bit (its DC code, in baseline
// and progressive files alike).
bool jpegBodyCanHold(size_t bytes, unsigned w, unsigned h) {
    double blocks = std::ceil(w / 8.0) * std::ceil(h / 8.0);
    return double(bytes) * 8 >= blocks;
}
bool isJpeg(const std::vector<uint8_t>& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

bool endsWithEndMarker(const std::vector<uint8_t>& b) {
    return b.size() >= 2 && b[b.size() - 2] == 0xFF && b[b.size() - 1] == 0xD9;
}

// The largest vertical sampling factor of the frame header (1 when there is none).
int jpegMaxVerticalSampling(const std::vector<uint8_t>& b) {
    size_t i = 2;
    while (i + 4 <= b.size() && b[i] == 0xFF) {
        uint8_t marker = b[i + 1];
        size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker >= 0xC0 && marker <= 0xC2) {
            int most = 1;
            size_t components = i + 9 < b.size() ? b[i + 9] : 0;
            for (size_t c = 0; c < components && i + 11 + 3 * c < b.size(); ++c)
                most = std::max(most, b[i + 11 + 3 * c] & 0x0F);
            return most;
        }
        i += 2 + length;
    }
    return 1;
}

struct Decoded {
    Image img;
    bool ok = false;
};

Decoded stbDecode(const std::vector<uint8_t>& bytes) {
    Decoded d;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return d;
    d.img.width = w;
    d.img.height = h;
    d.img.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    d.ok = true;
    return d;
}

// The decoder takes a JPEG whose data ends early as if zeros followed, and
// without its end marker it fails. So a file without one is decoded with the
// marker put back, twice, with different filler before it: rows that differ
// were made of filler. Rows of the last two rows of blocks may (the file then
// only lacked its marker); any earlier, and the file was cut.
Image decodeJpeg(const std::vector<uint8_t>& bytes, unsigned w, unsigned h) {
    if (!sane(w, h) || !jpegBodyCanHold(bytes.size(), w, h)) return {};
    if (endsWithEndMarker(bytes)) {
        Decoded d = stbDecode(bytes);
        return d.ok ? std::move(d.img) : Image{};
    }
    constexpr size_t kFiller = 64;
    auto filled = [&](uint8_t filler) {
        std::vector<uint8_t> b(bytes);
        b.insert(b.end(), kFiller, filler);
        b.push_back(0xFF);
        b.push_back(0xD9);
        return stbDecode(b);
    };
    Decoded zeros = filled(0x00);
    if (!zeros.ok) return {};
    Decoded other = filled(0x5A);
    if (!other.ok) return {};
    const size_t stride = size_t(w) * 4;
    size_t firstChanged = h;
    for (size_t row = 0; row < h && firstChanged == h; ++row)
        if (std::memcmp(zeros.img.rgba.data() + row * stride, other.img.rgba.data() + row * stride, stride) != 0)
            firstChanged = row;
    const size_t slack = 2 * size_t(jpegMaxVerticalSampling(bytes)) * 8;
    if (h - firstChanged > slack) return {};
    return std::move(zeros.img);
}

}  // namespace

ImageInfo readImageInfo(const std::vector<uint8_t>& bytes) {
    bool png = isPng(bytes);
    if (!png && !isJpeg(bytes)) return {};
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) return {};
    if (!sane(unsigned(w), unsigned(h))) return {};
    bool fits = png ? pngBodyCanHold(bytes, unsigned(w), unsigned(h)) : jpegBodyCanHold(bytes.size(), unsigned(w), unsigned(h));
    return fits ? ImageInfo{w, h} : ImageInfo{};
}

Image decodeImage(const std::vector<uint8_t>& bytes) {
    ImageInfo info = readImageInfo(bytes);
    if (!info.ok()) return {};
    if (isJpeg(bytes)) return decodeJpeg(bytes, unsigned(info.width), unsigned(info.height));
    Decoded d = stbDecode(bytes);
    if (!d.ok || d.img.width != info.width || d.img.height != info.height) return {};
    return std::move(d.img);
}

void premultiply(Image& img) {
    if (img.premultiplied) return;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * a + 127) / 255);
    }
    img.premultiplied = true;
}

void unpremultiply(Image& img) {
    if (!img.premultiplied) return;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            img.rgba[i + c] = straightChannel(img.rgba[i + c], a);
    }
    img.premultiplied = false;
}

std::vector<uint8_t> encodePng(const Image& input) {
    if (input.empty() || input.rgba.size() < size_t(input.width) * input.height * 4) return {};
#ifdef __EMSCRIPTEN__
    // Files hold straight alpha, so that loading (which premultiplies) gives the pixels back.
    Image straight;
    if (input.premultiplied) {
        straight = input;
        unpremultiply(straight);
    }
    const Image& src = input.premultiplied ? straight : input;
    std::vector<uint8_t> out;
    auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, src.width, src.height, 4, src.rgba.data(), src.width * 4)) return {};
    return out;
#else
    // Straight alpha in the file, so that loading (which premultiplies) gives the pixels back.
    return encodePngFast(input);
#endif
}

bool savePng(const std::string& path, const Image& img) {
    auto bytes = encodePng(img);
    return !bytes.empty() && FileSystem::writeAtomic(path, bytes.data(), bytes.size());
}

}  // namespace engine
