/*
 * Moves decoded pictures into GL textures and recycles the storage of those no longer needed.
 * prepare walks a draw list, starts decoding, and passes ready pictures to upload, which fills
 * either a page or a texture of the picture's own. Three things together decide whether a copy is
 * still good: its revision, its GL name, and the release queue it is tagged with, which stands for
 * the context. Names of dead pictures wait in that queue until drained, then become spares or are
 * deleted. endFrame advances the frame count that all ageing is measured by.
 */
#include "engine/render/gl_textures.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image_io.h"

namespace engine {

namespace {

// Works on the bound texture. GL keeps these settings with the texture, so a spare taken up again
// needs no second call.
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Guards the uploads, where GL reads width x height x 4 bytes whatever the buffer holds: a 16 x 8
// picture needs at least 512.
bool whole(const Image& img) { return !img.empty() && img.rgba.size() >= size_t(img.width) * img.height * 4; }

}  // namespace

void GlTextures::init() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide_);
    alive_ = true;
}

void GlTextures::shutdown() {
    // Draining comes first because it can turn names into spares, which the next line then frees.
    // Both need alive_ still set or the context still current.
    drainReleases();
    dropSpares(true);
    alive_ = false;
}

void GlTextures::abandon() {
    // A new queue: pictures tagged with the old one are no longer ours.
    releases_ = std::make_shared<std::vector<uint32_t>>();
    own_.clear();
    made_.clear();
    spares_.clear();
    spareBytes_ = 0;
    alive_ = false;
}

void GlTextures::drainReleases() {
    if (!alive_ || releases_->empty()) return;
    for (GLuint handle : *releases_) {
        // own_ holds bare pointers, and this one's picture is dead, so the entry must go before
        // anything walks the map.
        own_.erase(handle);
        letGo(handle);
    }
    releases_->clear();
}

void GlTextures::letGo(GLuint handle) {
    auto it = made_.find(handle);
    // Names not in made_, such as adopted ones, are of unrecorded size and cannot be matched
    // later, so they are deleted at once.
    if (it == made_.end()) {
        glDeleteTextures(1, &handle);
        return;
    }
    // Added at the back, which keeps spares_ in order of age. The limit then evicts from the
    // front: three 1024 x 1024 spares fill 12 MiB exactly, and a fourth pushes out the oldest.
    spares_.push_back({handle, it->second, frame_});
    spareBytes_ += it->second.bytes();
    made_.erase(it);
    while (spareBytes_ > kSpareBytes) dropOldestSpare();
}

// Stops at the first spare young enough, since those behind it are younger. One let go at frame
// 100 is too old from frame 341, and goes at the check on frame 360.
void GlTextures::dropSpares(bool all) {
    while (!spares_.empty() && (all || spares_.front().since + kSpareFrames < frame_)) dropOldestSpare();
}

// Needs a spare to be there; both callers make sure of it.
void GlTextures::dropOldestSpare() {
    glDeleteTextures(1, &spares_.front().handle);
    spareBytes_ -= spares_.front().size.bytes();
    spares_.erase(spares_.begin());
}

// Only an exact size match is reused. With null pixels a reused spare keeps its old contents, and
// new storage has undefined ones, so the caller must not sample what it has not filled.
GLuint GlTextures::storage(int w, int h, const void* pixels) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        if (it->size.width != w || it->size.height != h) continue;
        // The name and size are read before the erase, which invalidates the iterator.
        GLuint handle = it->handle;
        spareBytes_ -= it->size.bytes();
        spares_.erase(it);
        // Recorded again, so that letGo can turn it into a spare once more.
        made_[handle] = {w, h};
        glBindTexture(GL_TEXTURE_2D, handle);
        if (pixels) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return handle;
    }
    GLuint handle = 0;
    glGenTextures(1, &handle);
    made_[handle] = {w, h};
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    setSampling();
    return handle;
}

void GlTextures::endFrame() {
    constexpr uint64_t kCheckEvery = 30;
    if (++frame_ % kCheckEvery != 0) return;
    drainReleases();  // pictures that died since leave own_ first
    dropSpares(false);
    for (auto it = own_.begin(); it != own_.end();) {
        Texture* t = it->second;
        // A picture last drawn at frame 100 is idle from frame 281 and loses its texture at the
        // check on frame 300. Pages and adopted textures are not in own_, so this pass leaves them
        // alone.
        if (t->canReload() && frame_ - t->gpuLastDrawn > kIdleFrames) {
            letGo(it->first);
            // With no name the picture counts as missing, and the next prepare that meets it
            // uploads it again.
            t->gpuHandle = 0;
            it = own_.erase(it);
        } else {
            ++it;
        }
    }
}

// The matching revision makes the texture resident at once, without an upload. It enters neither
// own_ nor made_, so it never goes idle and is deleted, not kept as a spare, when released.
void GlTextures::adopt(Texture& texture, GLuint handle) {
    texture.gpuHandle = handle;
    texture.gpuRevision = texture.revision;
    texture.gpuReleaseQueue = releases_;
}

// A picture whose page is too large for the GPU is treated everywhere as one with a texture of its
// own.
bool GlTextures::packed(const Texture& t) const {
    const Texture* page = t.page();
    return page && page->width() <= maxSide_ && page->height() <= maxSide_;
}

bool GlTextures::resident(const Texture* t) const {
    // Nothing to upload counts as present, so such a command never holds a frame back.
    if (!t || t->empty()) return true;
    if (t->gpuRevision != t->revision) return false;
    if (packed(*t)) {
        const Texture& page = *t->page();
        // The last comparison catches a page whose texture was made anew: the page is there, but
        // this picture has not been put into it yet.
        return page.gpuHandle && ours(page) && ours(*t) && t->gpuPageHandle == page.gpuHandle;
    }
    return t->gpuHandle && ours(*t);
}

GLuint GlTextures::handleFor(const Texture* t) const {
    if (!t || t->empty() || !resident(t)) return 0;
    return packed(*t) ? t->page()->gpuHandle : t->gpuHandle;
}

GlTextures::UvMap GlTextures::uvMap(const Texture* t) const {
    if (!t || !packed(*t)) return {};
    const Texture& page = *t->page();
    float pw = float(page.width()), ph = float(page.height());
    // A 64 x 32 picture at (128, 256) in a 512 x 512 page gives u0 0.25, v0 0.5, su 0.125 and sv
    // 0.0625, so its right edge, u = 1, falls at 0.375.
    return {float(t->pageX()) / pw, float(t->pageY()) / ph, float(t->width()) / pw, float(t->height()) / ph};
}

void GlTextures::makeOwn(Texture& t, const Image& img) {
    if (!ours(t)) t.gpuHandle = 0;  // a name from another context means nothing here
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.gpuHandle) {
        // New pixels for a texture already on the GPU: its storage, if of their size.
        auto it = made_.find(t.gpuHandle);
        glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
        if (it != made_.end() && it->second.width == img.width && it->second.height == img.height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
            return;
        }
        // Another size, or storage not made here, is specified afresh under the same name, so the
        // picture's handle stays valid.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        setSampling();
        // The recorded size has to follow the storage, as spares are matched and counted by it.
        if (it != made_.end()) it->second = {img.width, img.height};
        return;
    }
    t.gpuHandle = storage(img.width, img.height, img.rgba.data());
    t.gpuReleaseQueue = releases_;
    // Keeps the picture's address, so the picture must not move in memory while it is listed.
    own_[t.gpuHandle] = &t;
}

void GlTextures::putInPage(Texture& t, const Image& img) {
    Texture& page = *t.page();
    if (!page.gpuHandle || !ours(page)) {
        // Spare storage holds old pixels, but a page is only ever sampled where
        // a picture has been put.
        page.gpuHandle = storage(page.width(), page.height(), nullptr);
        page.gpuReleaseQueue = releases_;
    }
    glBindTexture(GL_TEXTURE_2D, page.gpuHandle);
    // The picture with a border of its own edge pixels, as clamping to the edge
    // would give a picture of its own.
    const int b = Texture::kPageBorder;
    const int w = img.width, h = img.height, bw = w + 2 * b, bh = h + 2 * b;
    scratch_.resize(size_t(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        // Border rows repeat the nearest picture row. Were b 2 and h 10, rows 0 to 2 would take
        // source row 0 and rows 11 to 13 source row 9.
        int sy = std::clamp(y - b, 0, h - 1);
        const uint8_t* src = img.rgba.data() + size_t(sy) * w * 4;
        uint8_t* dst = scratch_.data() + size_t(y) * bw * 4;
        for (int x = 0; x < b; ++x) {
            // The left and right borders take the row's end pixels. As border rows are already
            // clamped, the corners get the picture's corner pixels.
            std::memcpy(dst + size_t(x) * 4, src, 4);
            std::memcpy(dst + size_t(b + w + x) * 4, src + size_t(w - 1) * 4, 4);
        }
        std::memcpy(dst + size_t(b) * 4, src, size_t(w) * 4);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // pageX and pageY name the picture itself, so the block starts b pixels before it. The page
    // layout must leave that margin free on every side.
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.pageX() - b, t.pageY() - b, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch_.data());
    t.gpuPageHandle = page.gpuHandle;
    // Tags the picture with this context: a page made again after a lost
    // context may get the very name the old page had.
    if (!t.gpuHandle) t.gpuReleaseQueue = releases_;
}

size_t GlTextures::upload(Texture& t) {
    if (!alive_ || t.empty()) return 0;
    const Image& decoded = t.pixels();
    // Returning before the revision is set leaves the picture missing, so a later prepare tries it
    // again.
    if (!whole(decoded)) return 0;
    Image copy;
    if (!decoded.premultiplied) {
        // Multiplied in a copy, leaving the picture's own pixels as decoded.
        copy = decoded;
        premultiply(copy);
    }
    const Image& img = decoded.premultiplied ? decoded : copy;
    size_t bytes = img.rgba.size();
    if (packed(t)) {
        putInPage(t, img);
    } else if (img.oneColour) {
        // Sampled anywhere, one pixel gives what the whole picture would.
        Image pixel;
        pixel.width = pixel.height = 1;
        // A 256 x 256 picture of one colour sends 4 bytes instead of 262144. Packed ones were
        // dealt with above, since their page needs the full area.
        pixel.rgba.assign(img.rgba.begin(), img.rgba.begin() + 4);
        makeOwn(t, pixel);
        bytes = 4;
    } else {
        makeOwn(t, img);
    }
    t.gpuRevision = t.revision;
    t.gpuLastDrawn = frame_;
    ++counters_->uploads;
    counters_->uploadBytes += bytes;
    // Comes last because img may refer straight to these pixels.
    t.dropPixels();
    return bytes;
}

bool GlTextures::prepare(const DrawList& list, bool wait) {
    // Every missing picture goes to the workers first, so that they decode in parallel.
    // (Without workers they decode here, within the frame's bytes.)
    size_t toDecode = 0;
    for (const DrawCommand& c : list) {
        Texture* t = c.texture.get();
        if (c.kind != DrawCommand::Kind::Triangles || resident(t) || t->pixelsReady()) continue;
        t->prefetch();
        if (t->decodingElsewhere()) toDecode += size_t(t->width()) * size_t(t->height()) * 4;
    }
    // The limit is inclusive: one 512 x 512 picture is exactly 1 MiB and is still waited for.
    const bool decodeAll = wait || toDecode <= kWaitDecodeBytes;
    size_t sent = 0;
    bool complete = true;
    for (const DrawCommand& c : list) {
        Texture* t = c.texture.get();
        // Asked again for each command, so a picture drawn by several is uploaded only the first
        // time.
        if (c.kind != DrawCommand::Kind::Triangles || resident(t)) continue;
        // The budget is checked before an upload, so the last one may overshoot. Of three 3 MiB
        // pictures the first two go, 6 MiB in all, and the third waits for another frame.
        if ((!decodeAll && t->decodingElsewhere()) || (!wait && sent >= kFrameUploadBytes)) {
            complete = false;
            continue;
        }
        // A picture with no usable pixels adds 0 and leaves `complete` as it is, so it cannot hold
        // the frame back for good.
        sent += upload(*t);
    }
    return complete;
}

}  // namespace engine
