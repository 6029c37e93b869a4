// One texture per file name. A file is read once, when first asked for: its size
// comes from the header at once, its pixels are decoded from the bytes read then
// when a renderer first asks, or ahead on a worker thread (decodeAhead), so a
// texture shows the file as it was when loaded. Once the GPU holds them the
// pixels go, and should they be needed again (a lost GPU copy) they are read
// from the file again.
//
// Small pictures (neither side above kPackedSide) are packed into shared pages
// of kPageSide x kPageSide, with a border of their own edge pixels around each, so
// that they draw exactly as they would alone while a screen's thumbnails, badges
// and buttons batch into a few draw calls.
//
// Emptying the cache makes later loads read files again; textures already handed
// out stay as they are. releaseUnused() lets go of the pictures only the cache
// still holds (the engine calls it when a scene is released).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class BackgroundWork;
class DecodeQueue;
class FileSystem;

class TextureCache {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kPackedSide = 256;

    explicit TextureCache(const FileSystem& fs);
    ~TextureCache();

    // Never null; a missing or damaged file gives an empty texture (not cached,
    // so a file written later can still be loaded).
    RefPtr<Texture> get(const std::string& file);
    // From now until the cache is emptied, `file` gives this picture as if it had
    // been read from it: a file still being written in the background shows at
    // once. An empty picture is kept too, so an older file cannot show instead.
    RefPtr<Texture> put(const std::string& file, Image picture);
    // Loads `file` as get() does and decodes its pixels on `work`'s worker, so
    // that the first frame to draw it does not have to (a frame that draws it
    // sooner decodes it itself). A file already in the cache is left as it is,
    // and so is one the cache decodes ahead on its own workers.
    RefPtr<Texture> prepare(const std::string& file, BackgroundWork& work);
    bool contains(const std::string& file) const { return cache_.count(file) != 0; }
    // Told of a file that is missing or damaged (the engine logs it once).
    std::function<void(const std::string& file, bool damaged)> onProblem;
    void clear();
    size_t size() const { return cache_.size(); }
    // Forgets the pictures nobody but the cache holds (put() ones stay until
    // the cache is emptied); returns how many.
    size_t releaseUnused();

    // Whether new pictures start decoding on a worker as soon as they are loaded
    // (for a renderer that uploads them); off by default.
    void setDecodeAhead(bool on) { decodeAhead_ = on; }
    // Packing small pictures into pages; on by default.
    void setPacking(bool on) { packing_ = on; }

private:
    // Shelves of one height, filled left to right, stacked top to bottom.
    struct Shelf {
        int y, height, used;
    };
    // The texture of `file` from its bytes, which its loader and prepare() share.
    RefPtr<Texture> load(const std::string& file, std::shared_ptr<const std::vector<uint8_t>>& bytes);
    void pack(Texture& texture);

    const FileSystem& fs_;
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
    std::unordered_set<std::string> put_;  // names given their pictures by put()
    std::shared_ptr<DecodeQueue> queue_;
    bool decodeAhead_ = false;
    bool packing_ = true;
    RefPtr<Texture> page_;  // the page new pictures go into
    std::vector<Shelf> shelves_;
};

}  // namespace engine
