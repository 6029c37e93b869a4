// The renderer behind the engine. The null one counts; the GL ES one draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

// What a renderer has done since it was made (its canvases included); hosts
// take the differences between frames.
struct RenderCounters {
    uint64_t frames = 0;
    uint64_t drawCalls = 0;
    uint64_t uploads = 0;      // pictures sent to the GPU
    uint64_t uploadBytes = 0;
};

// An off-screen picture a renderer draws into (the back of a render canvas).
// Its units are its pixels, origin bottom-left, y up. Every call acts at once.
class CanvasTarget {
public:
    virtual ~CanvasTarget() = default;
    // The picture as a texture of the target's size (flippedV set).
    virtual const RefPtr<Texture>& texture() const = 0;
    // Colour (premultiplied by the caller), depth and stencil, where present.
    virtual void clear(Color4F color, float depth = 1, int stencil = 0) = 0;
    virtual void draw(const DrawList& list) = 0;
    // The pixels, premultiplied, top row first.
    virtual Image read() = 0;
    // Draw calls the last draw() needed.
    virtual int lastDrawCalls() const = 0;
};

// The target of a renderer with no GPU: draws count their batches, reads give
// the last clear colour over the whole size.
class BlankCanvasTarget : public CanvasTarget {
public:
    // `counters`, when given, hears of every draw.
    BlankCanvasTarget(int width, int height, std::shared_ptr<RenderCounters> counters = nullptr);
    const RefPtr<Texture>& texture() const override { return texture_; }
    void clear(Color4F color, float depth, int stencil) override;
    void draw(const DrawList& list) override;
    Image read() override;
    int lastDrawCalls() const override { return drawCalls_; }

private:
    RefPtr<Texture> texture_;
    Color4 fill_{0, 0, 0, 0};
    int drawCalls_ = 0;
    std::shared_ptr<RenderCounters> counters_;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Whether it puts pictures on a GPU (and so wants them decoded early).
    virtual bool uploadsPictures() const { return false; }
    // False while it still shows an older frame than the last one asked for.
    virtual bool showsLatestFrame() const { return true; }
    // Draws one frame: the visible area (0,0)-(visibleUnits) fills the drawable.
    virtual void drawFrame(const DrawList& list, Size visibleUnits, Size drawablePixels) = 0;
    // Draw calls the last frame needed (after batching).
    virtual int lastDrawCalls() const = 0;
    // The last frame's pixels (RGBA, top row first); empty for the null renderer.
    virtual Image readFrame() { return {}; }
    // A new off-screen target of the given pixel size; `depthStencil` adds depth 24 / stencil 8.
    virtual std::unique_ptr<CanvasTarget> createCanvas(int width, int height, bool depthStencil);

    // ---- the GPU context coming and going (Android takes it in the background) ----
    // While the context still lives: canvases keep a copy of their pixels.
    virtual void keepCanvases() {}
    // The context is gone: every GL object is forgotten, with no GL call.
    virtual void contextLost() {}
    // A new context is current: everything is made again; pictures come back from
    // their files or kept pixels, canvases with what keepCanvases() read. False,
    // with the reason in `error`, when GL cannot start on it.
    virtual bool contextRestored(std::string& error) {
        (void)error;
        return true;
    }
    const RenderCounters& counters() const { return *counters_; }

protected:
    // Shared with the canvases, which may outlive the renderer.
    std::shared_ptr<RenderCounters> counters_ = std::make_shared<RenderCounters>();
};

// No GPU: every frame is accepted and its batches counted as the GL one would.
class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    void drawFrame(const DrawList& list, Size, Size) override;
    int lastDrawCalls() const override { return drawCalls_; }
    const DrawList& lastFrame() const { return last_; }
    // Keeps a copy of each frame's list for tests when set.
    bool keepFrames = false;

private:
    int drawCalls_ = 0;
    DrawList last_;
};

// Draw calls a list needs: consecutive triangle commands with the same texture
// (or packed into the same page) and blend, and no clip change between them,
// share one call.
int countBatches(const DrawList& list);

}  // namespace engine
