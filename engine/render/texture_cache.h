// One texture per file name. A file is read once, when first asked for: its size
// comes from the header at once, its pixels are decoded from the bytes read then
// when a renderer first asks (so a texture shows the file as it was when loaded).
// Emptying the cache makes later loads read files again; textures already handed
// out stay as they are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {

class BackgroundWork;
class FileSystem;

class TextureCache {
public:
    explicit TextureCache(const FileSystem& fs) : fs_(fs) {}

    // Never null; a missing or damaged file gives an empty texture (not cached,
    // so a file written later can still be loaded).
    RefPtr<Texture> get(const std::string& file);
    // From now until the cache is emptied, `file` gives this picture as if it had
    // been read from it: a file still being written in the background shows at
    // once. An empty picture is kept too, so an older file cannot show instead.
    RefPtr<Texture> put(const std::string& file, Image picture);
    // Loads `file` as get() does and decodes its pixels on `work`'s worker, so
    // that the first frame to draw it does not have to (a frame that draws it
    // sooner decodes it itself). A file already in the cache is left as it is.
    RefPtr<Texture> prepare(const std::string& file, BackgroundWork& work);
    bool contains(const std::string& file) const { return cache_.count(file) != 0; }
    // Told of a file that is missing or damaged (the engine logs it once).
    std::function<void(const std::string& file, bool damaged)> onProblem;
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

private:
    // The texture of `file` from its bytes, which its loader and prepare() share.
    RefPtr<Texture> load(const std::string& file, std::shared_ptr<const std::vector<uint8_t>>& bytes);

    const FileSystem& fs_;
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
};

}  // namespace engine
