// Pictures carried inside a particle description: base64 text of gzip (or
// zlib) compressed PNG/JPEG bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// Standard alphabet; whitespace is skipped, padding is optional. Null on any
// other character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// Inflates gzip or zlib data; null when damaged or larger than `maxBytes`.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t maxBytes);

// The picture, premultiplied; empty when anything is wrong or it is larger than
// kMaxEmbeddedSide on a side. Uncompressed picture bytes are taken as they are.
Image decodeEmbeddedPicture(std::string_view base64);

constexpr int kMaxEmbeddedSide = 2048;

}  // namespace engine
