// PNG and JPEG decoding (stb_image, on every platform) and PNG encoding
// (our fast zlib writer, png_encoder.h; stb_image_write in the browser).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct ImageInfo {
    int width = 0, height = 0;
    bool ok() const { return width > 0 && height > 0; }
};

// Reads only the header; a damaged or unknown file gives 0 x 0, and so does a
// side above 16384 pixels or a size the file's bytes could not hold.
ImageInfo readImageInfo(const std::vector<uint8_t>& bytes);
// Full decode to RGBA8 (straight alpha); an empty image on any failure.
Image decodeImage(const std::vector<uint8_t>& bytes);
// Both do nothing when the image already is in the wanted form.
void premultiply(Image& img);
void unpremultiply(Image& img);
// The straight colour of a premultiplied channel `c` at alpha `a`, as unpremultiply() gives it.
inline uint8_t straightChannel(unsigned c, unsigned a) {
    return a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2) / a));
}
// PNG bytes of an RGBA image; a premultiplied image is written with straight alpha.
std::vector<uint8_t> encodePng(const Image& img);
// Encodes and writes atomically; false on failure.
bool savePng(const std::string& path, const Image& img);

}  // namespace engine
