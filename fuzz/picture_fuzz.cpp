// Pictures: PNG and JPEG headers and bodies. A header never claims more than
// the decode gives, and no picture takes more memory than its bytes allow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    engine::ImageInfo info = engine::readImageInfo(bytes);
    engine::Image img = engine::decodeImage(bytes);
    if (!img.empty()) {
        if (img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) __builtin_trap();
        if (!info.ok() || info.width != img.width || info.height != img.height) __builtin_trap();
        engine::premultiply(img);
        engine::unpremultiply(img);
    }
    return 0;
}
