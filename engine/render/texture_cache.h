// One texture per file name. A file is read once, when first asked for: its size
// comes from the header at once, its pixels are decoded from the bytes read then
// when a renderer first asks (so a texture shows the file as it was when loaded).
// Emptying the cache makes later loads read files again; textures already handed
// out stay as they are.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {

class FileSystem;

class TextureCache {
public:
    explicit TextureCache(const FileSystem& fs) : fs_(fs) {}

    // Never null; a missing or damaged file gives an empty texture (not cached,
    // so a file written later can still be loaded).
    RefPtr<Texture> get(const std::string& file);
    bool contains(const std::string& file) const { return cache_.count(file) != 0; }
    // Told of a file that is missing or damaged (the engine logs it once).
    std::function<void(const std::string& file, bool damaged)> onProblem;
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

private:
    const FileSystem& fs_;
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
};

}  // namespace engine
