#include "engine/render/texture_cache.h"

#include "engine/platform/background_work.h"
#include "engine/platform/file_system.h"
#include "engine/render/image_io.h"

namespace engine {

namespace {
Image decodePicture(const std::vector<uint8_t>& bytes) {
    Image img = decodeImage(bytes);
    premultiply(img);
    return img;
}
}  // namespace

RefPtr<Texture> TextureCache::get(const std::string& file) {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    return load(file, bytes);
}

RefPtr<Texture> TextureCache::load(const std::string& file, std::shared_ptr<const std::vector<uint8_t>>& bytes) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    auto read = fs_.read(file);
    ImageInfo info = read ? readImageInfo(*read) : ImageInfo{};
    if (!info.ok()) {
        if (!file.empty() && onProblem) onProblem(file, read.has_value());
        return make<Texture>(file, 0, 0);
    }
    bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*read));
    auto tex = make<Texture>(file, info.width, info.height);
    tex->setLoader([data = bytes] { return decodePicture(*data); });
    cache_[file] = tex;
    return tex;
}

RefPtr<Texture> TextureCache::prepare(const std::string& file, BackgroundWork& work) {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    RefPtr<Texture> tex = load(file, bytes);
    if (!bytes) return tex;  // cached before, or nothing to decode
    // The worker fills `decoded`; the texture itself is only touched here, on the main thread.
    auto decoded = std::make_shared<Image>();
    work.run([bytes, decoded] {
                 *decoded = decodePicture(*bytes);
                 return !decoded->empty();
             },
             [tex, decoded](bool ok) {
                 bool fits = decoded->width == tex->width() && decoded->height == tex->height();
                 if (ok && fits && !tex->hasPixels()) tex->setPixels(std::move(*decoded));
             });
    return tex;
}

RefPtr<Texture> TextureCache::put(const std::string& file, Image picture) {
    premultiply(picture);
    auto tex = make<Texture>(file, picture.width, picture.height);
    if (!picture.empty()) tex->setPixels(std::move(picture));
    cache_[file] = tex;
    return tex;
}

}  // namespace engine
