// Puts pictures on the GPU for one GL context: each in a GL texture of its own,
// or a packed picture into its place in its page's texture (with a border of its
// own edge pixels, so that filtering at its edges never reaches a neighbour).
// Once uploaded, a picture lets its decoded pixels go when it can read them again,
// and a picture of its own that no frame has drawn for kIdleFrames lets its GL
// texture go too when it can read its pixels again (it is uploaded anew when
// drawn again): a level map's pages or a screen's pop-up do not hold memory
// while nobody sees them.
//
// Before a frame draws, prepare() makes sure the pictures it needs are there:
// decoding runs on the cache's workers, and a frame uploads only so much, so
// that a screen full of new pictures never stalls one frame.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"

namespace engine {

class GlTextures {
public:
    // Bytes one frame uploads at most (a whole picture is never split).
    static constexpr size_t kFrameUploadBytes = 4u << 20;
    // Pictures still to decode up to this size are waited for rather than shown late.
    static constexpr size_t kWaitDecodeBytes = 1u << 20;
    // Frames a picture of its own may go undrawn before its GL texture goes.
    static constexpr uint64_t kIdleFrames = 180;
    // Texture storage let go of is kept this long, up to kSpareBytes, for the
    // next picture of the same size: making storage afresh is the dearest part
    // of an upload (the driver maps new memory and faults it in), and screens
    // share sizes (full-screen backgrounds, pages).
    static constexpr uint64_t kSpareFrames = 240;
    static constexpr size_t kSpareBytes = 12u << 20;

    explicit GlTextures(std::shared_ptr<RenderCounters> counters) : counters_(std::move(counters)) {}

    // Needs the context current.
    void init();
    // Frees the textures that died; later calls do nothing.
    void shutdown();
    // The context is gone: every picture's GL copy counts as missing from now on
    // (a name from the old context means nothing in the next), with no GL call.
    void abandon();
    // Deletes the GL textures of Texture objects that have died.
    void drainReleases();

    // Would `t` draw as it is now? (A null texture draws plain colour.)
    bool resident(const Texture* t) const;
    // The GL name `t` draws with: its own, or its page's; 0 when not uploaded.
    GLuint handleFor(const Texture* t) const;
    // The picture's texture coordinates in what handleFor names: u' = u0 + u * su.
    struct UvMap {
        float u0 = 0, v0 = 0, su = 1, sv = 1;
        bool identity() const { return u0 == 0 && v0 == 0 && su == 1 && sv == 1; }
    };
    UvMap uvMap(const Texture* t) const;

    // Uploads `t` now (decoding it here if need be); the bytes sent.
    size_t upload(Texture& t);
    // Are all pictures of `list` on the GPU? Starts decoding the missing ones and
    // uploads what is decoded, within one frame's bytes. With `wait`, or when
    // little is left to decode, it waits for everything and uploads it all.
    bool prepare(const DrawList& list, bool wait);

    // Makes `texture` the owner of an existing GL texture (a canvas's picture).
    void adopt(Texture& texture, GLuint handle);

    // Notes that `t` is drawn in the frame now being built.
    void drawn(Texture* t) {
        if (t) t->gpuLastDrawn = frame_;
    }
    // Ends a frame that was drawn whole; every so often lets idle pictures' textures go.
    void endFrame();

private:
    bool ours(const Texture& t) const { return t.gpuReleaseQueue == releases_; }
    // Packed and drawn from its page (pages past the GPU's size limit are not used).
    bool packed(const Texture& t) const;
    void makeOwn(Texture& t, const Image& img);
    void putInPage(Texture& t, const Image& img);
    // Storage of w x h, bound: a spare one of that size, or new; `pixels` may be null.
    GLuint storage(int w, int h, const void* pixels);
    // A GL texture no picture needs now: kept as a spare when it is storage we made.
    void letGo(GLuint handle);
    // The spares kept past kSpareFrames, or every one.
    void dropSpares(bool all);
    void dropOldestSpare();

    bool alive_ = false;
    GLint maxSide_ = 0;
    uint64_t frame_ = 1;
    // Pictures with GL textures of their own, by GL name (names leave when freed).
    std::unordered_map<GLuint, Texture*> own_;
    std::shared_ptr<RenderCounters> counters_;
    std::shared_ptr<std::vector<uint32_t>> releases_ = std::make_shared<std::vector<uint32_t>>();
    std::vector<uint8_t> scratch_;  // a packed picture with its border
    struct Size2 {
        int width = 0, height = 0;
        size_t bytes() const { return size_t(width) * size_t(height) * 4; }
    };
    std::unordered_map<GLuint, Size2> made_;  // storage made here, by GL name
    struct Spare {
        GLuint handle;
        Size2 size;
        uint64_t since;
    };
    std::vector<Spare> spares_;  // oldest first
    size_t spareBytes_ = 0;
};

}  // namespace engine
