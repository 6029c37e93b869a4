// Writes RGBA pictures as ordinary PNG files, built for speed: each row is
// filtered by its left neighbour (the Sub filter) and deflated at zlib's
// fastest level, in horizontal strips on up to four threads that join into
// one stream (each strip but the last ends on a byte boundary).
// Used by encodePng where zlib is at hand (not in the browser).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// PNG bytes of an RGBA image, straight alpha in the file (a premultiplied image
// is converted as it is written); empty when the image is empty or too short.
std::vector<uint8_t> encodePngFast(const Image& img);

}  // namespace engine
