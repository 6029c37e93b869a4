// The GL ES 2 renderer. It draws on whatever context is current when it is
// made (an SDL window's, an EGL surfaceless one, later Android's) and keeps
// that context alive through `context` until it has freed its GL objects.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_device.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/renderer.h"

namespace engine {

struct GlRendererOptions {
    // Frames go into the renderer's own framebuffer (no window: headless);
    // otherwise into the context's default framebuffer.
    bool offscreenFrame = false;
    // Whatever owns the context; released after the renderer's GL clean-up.
    std::shared_ptr<void> context;
};

// A frame whose pictures are not all on the GPU yet (decoding on workers, or
// past one frame's upload budget) is not drawn: the last whole frame shows
// again until they are. Reading the frame waits for them instead.
class GlRenderer : public Renderer {
public:
    // Null, with the reason in `error`, when GL cannot start on the current context.
    static std::unique_ptr<GlRenderer> create(GlRendererOptions options, std::string& error);
    ~GlRenderer() override;

    const char* name() const override { return "gl"; }
    bool uploadsPictures() const override { return true; }
    bool showsLatestFrame() const override { return waiting_.empty(); }
    void drawFrame(const DrawList& list, Size visibleUnits, Size drawablePixels) override;
    int lastDrawCalls() const override { return drawCalls_; }
    // The last frame (a window host calls it before swapping buffers).
    Image readFrame() override;
    std::unique_ptr<CanvasTarget> createCanvas(int width, int height, bool depthStencil) override;
    void keepCanvases() override;
    void contextLost() override;
    bool contextRestored(std::string& error) override;
    // The new context's owner, held from now on in place of the lost one's.
    void adoptContext(std::shared_ptr<void> context) { context_ = std::move(context); }

private:
    explicit GlRenderer(GlRendererOptions options);
    bool prepareFrame(int width, int height);
    // Binds and clears the frame's target.
    bool beginFrame(Size visibleUnits, Size drawablePixels);

    std::shared_ptr<void> context_;  // first member: let go of last
    std::shared_ptr<GlDevice> device_;
    bool offscreen_;
    GlFramebuffer frame_;
    GLuint frameColor_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool frameHasStencil_ = true;
    int drawCalls_ = 0;
    GlTarget target_;
    GlDevice::Batch shown_;  // the last whole frame
    bool showing_ = false;
    DrawList waiting_;       // the frame asked for, while its pictures come
    bool restored_ = false;  // the first frame on a new context waits for its pictures
};

// Reads the bound framebuffer: RGBA, top row first.
Image readBoundFramebuffer(int width, int height);

}  // namespace engine
