#include "engine/render/texture_cache.h"

#include "engine/platform/background_work.h"
#include "engine/platform/file_system.h"
#include "engine/render/decode_queue.h"
#include "engine/render/image_io.h"

namespace engine {

namespace {

constexpr int kBorder = Texture::kPageBorder;

Image decodePicture(const std::vector<uint8_t>& bytes) {
    Image img = decodeImage(bytes);
    premultiply(img);
    img.shown = findShownBox(img);
    img.oneColour = isOneColour(img);
    return img;
}

}  // namespace

TextureCache::TextureCache(const FileSystem& fs) : fs_(fs), queue_(std::make_shared<DecodeQueue>()) {}

TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::get(const std::string& file) {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    return load(file, bytes);
}

RefPtr<Texture> TextureCache::load(const std::string& file, std::shared_ptr<const std::vector<uint8_t>>& bytes) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::string path = fs_.resolve(file);
    auto read = path.empty() ? std::nullopt : FileSystem().read(path);
    ImageInfo info = read ? readImageInfo(*read) : ImageInfo{};
    if (!info.ok()) {
        if (!file.empty() && onProblem) onProblem(file, read.has_value());
        return make<Texture>(file, 0, 0);
    }
    bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*read));
    auto tex = make<Texture>(file, info.width, info.height);
    // The first decode uses the bytes read now; a later one (after the GPU copy
    // was made and the pixels let go) reads the file again.
    tex->setLoader([data = bytes] { return decodePicture(*data); },
                   [path] {
                       auto again = FileSystem().read(path);
                       return again ? decodePicture(*again) : Image{};
                   },
                   queue_);
    if (packing_) pack(*tex);
    if (decodeAhead_) tex->prefetch();
    cache_[file] = tex;
    return tex;
}

RefPtr<Texture> TextureCache::prepare(const std::string& file, BackgroundWork& work) {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    RefPtr<Texture> tex = load(file, bytes);
    if (!bytes) return tex;  // cached before, or nothing to decode
    // Decoding ahead, load() has set the picture's own decoding going already.
    if (tex->pixelsReady() || tex->decodingElsewhere()) return tex;
    // The worker fills `decoded`; the texture itself is only touched here, on the main thread.
    auto decoded = std::make_shared<Image>();
    work.run([bytes, decoded] {
                 *decoded = decodePicture(*bytes);
                 return !decoded->empty();
             },
             [tex, decoded](bool ok) {
                 bool fits = decoded->width == tex->width() && decoded->height == tex->height();
                 if (ok && fits) tex->offerPixels(std::move(*decoded));
             });
    return tex;
}

RefPtr<Texture> TextureCache::put(const std::string& file, Image picture) {
    premultiply(picture);
    auto tex = make<Texture>(file, picture.width, picture.height);
    if (!picture.empty()) tex->setPixels(std::move(picture));
    cache_[file] = tex;
    put_.insert(file);
    return tex;
}

void TextureCache::pack(Texture& t) {
    if (t.width() > kPackedSide || t.height() > kPackedSide) return;
    const int w = t.width() + 2 * kBorder, h = t.height() + 2 * kBorder;
    // The lowest shelf that takes it without wasting more than a quarter of its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height * 4 <= h * 5 && kPageSide - s.used >= w && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (!page_ || top + h > kPageSide) {
            page_ = Texture::makePage(kPageSide, kPageSide);
            shelves_.clear();
            top = 0;
        }
        shelves_.push_back({top, h, 0});
        best = &shelves_.back();
    }
    t.placeInPage(page_, best->used + kBorder, best->y + kBorder);
    best->used += w;
}

void TextureCache::clear() {
    cache_.clear();
    put_.clear();
    page_ = nullptr;
    shelves_.clear();
}

size_t TextureCache::releaseUnused() {
    size_t released = std::erase_if(cache_, [this](const auto& entry) {
        return entry.second->refCount() == 1 && !put_.count(entry.first);
    });
    // A page no picture uses any more starts again from empty.
    if (page_ && page_->refCount() == 1) shelves_.clear();
    return released;
}

}  // namespace engine
