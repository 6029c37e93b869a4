#include "engine/render/texture_cache.h"

#include "engine/platform/file_system.h"
#include "engine/render/image_io.h"

namespace engine {

RefPtr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    auto bytes = fs_.read(file);
    ImageInfo info = bytes ? readImageInfo(*bytes) : ImageInfo{};
    if (!info.ok()) {
        if (!file.empty() && onProblem) onProblem(file, bytes.has_value());
        return make<Texture>(file, 0, 0);
    }
    auto tex = make<Texture>(file, info.width, info.height);
    tex->setLoader([data = std::move(*bytes)] {
        Image img = decodeImage(data);
        premultiply(img);
        return img;
    });
    cache_[file] = tex;
    return tex;
}

}  // namespace engine
