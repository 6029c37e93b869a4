/*
 * Draws frames from draw lists and keeps the last complete one so that it can be repeated.
 * drawFrame binds and clears the target, asks the device whether the list's pictures are ready,
 * and only then rebuilds the shown batch; an incomplete list is set aside in waiting_. Reading
 * back finishes such a list first. Losing the context empties the batch and the frame size, so the
 * next frame sets its target up from scratch.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/gl_canvas.h"
#include "engine/render/gl_device.h"

namespace engine {

// Reads from whatever framebuffer is bound, so callers bind first. A size of zero or less gives an
// empty image without touching GL.
Image readBoundFramebuffer(int width, int height) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.premultiplied = true;
    img.rgba.resize(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's first row is the bottom one.
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 swap, then 1
    // and 3, and row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = img.rgba.data() + stride * size_t(y);
        uint8_t* b = img.rgba.data() + stride * size_t(height - 1 - y);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return img;
}

GlRenderer::GlRenderer(GlRendererOptions options)
    : context_(std::move(options.context)),
      device_(std::make_shared<GlDevice>(counters_)),
      offscreen_(options.offscreenFrame) {}

std::unique_ptr<GlRenderer> GlRenderer::create(GlRendererOptions options, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(options)));
    if (!r->device_->init(error)) {
        r->device_->shutdown();
        return nullptr;
    }
    return r;
}

GlRenderer::~GlRenderer() {
    // The lists go while the device still stands, so pictures they were the last to hold die
    // before its shutdown.
    shown_.clear();
    waiting_.clear();
    if (device_->alive()) {
        frame_.destroy();
        // frame_.destroy leaves the colour texture alone, so it is deleted by the name kept here.
        if (frameColor_) glDeleteTextures(1, &frameColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Canvases that outlive us find the device dead and make no GL calls.
    device_->shutdown();
}

bool GlRenderer::prepareFrame(int width, int height) {
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The stencil depth is asked for only when the size changes, not each frame. contextLost
        // zeroes the size, which forces a fresh query on the new context.
        if (width != frameWidth_ || height != frameHeight_) {
            GLint bits = 0;
            glGetIntegerv(GL_STENCIL_BITS, &bits);
            frameHasStencil_ = bits > 0;
        }
        frameWidth_ = width;
        frameHeight_ = height;
        return true;
    }
    if (frame_.id() && frameWidth_ == width && frameHeight_ == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.id());
        return true;
    }
    frame_.destroy();
    if (frameColor_) glDeleteTextures(1, &frameColor_);
    bool ok = frame_.create(width, height, true);
    // Kept apart from frame_, which forgets the name when it is destroyed.
    frameColor_ = frame_.colorTexture();
    frameWidth_ = width;
    frameHeight_ = height;
    return ok;
}

bool GlRenderer::beginFrame(Size visibleUnits, Size drawablePixels) {
    // Rounded to whole pixels and never below 1: 1279.6 becomes 1280, and 0.4 becomes 1.
    int w = std::max(1, static_cast<int>(std::lround(drawablePixels.width)));
    int h = std::max(1, static_cast<int>(std::lround(drawablePixels.height)));
    if (!prepareFrame(w, h)) return false;
    glViewport(0, 0, w, h);
    // Scissor and write masks also limit glClear. State left by earlier drawing would otherwise
    // keep parts of the old frame, its depth or its stencil.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    target_.units = visibleUnits;
    target_.pixelWidth = w;
    target_.pixelHeight = h;
    target_.hasStencil = frameHasStencil_;
    return true;
}

void GlRenderer::drawFrame(const DrawList& list, Size visibleUnits, Size drawablePixels) {
    drawCalls_ = 0;
    if (!device_->alive() || !beginFrame(visibleUnits, drawablePixels)) return;
    ++counters_->frames;
    // After a lost context nothing is left to show again: that frame waits.
    if (device_->prepare(list, restored_)) {
        // shown_ is replaced only once every picture is ready, so until then the earlier batch
        // stays whole for repeating.
        device_->build(list, target_, shown_);
        device_->endFrame();
        showing_ = true;
        // Cleared only after a complete frame, so a frame that fails to begin leaves the next one
        // still waiting for its pictures.
        restored_ = false;
        waiting_.clear();
    } else {
        // Pictures still on their way: the last whole frame shows once more.
        waiting_ = list;
    }
    // The target was cleared above, so even a repeated frame has to be drawn again. Before the
    // first complete frame there is no batch, and the cleared target is all that shows.
    if (showing_) drawCalls_ = device_->run(shown_, target_);
    // The driver gets the frame now; left queued, frames would pile up in it.
    glFlush();
}

Image GlRenderer::readFrame() {
    if (!device_->alive() || frameWidth_ <= 0) return {};
    // Begins again with the units and pixel size of the last drawFrame, since the target holds the
    // older frame.
    if (!waiting_.empty() && beginFrame(target_.units, {float(frameWidth_), float(frameHeight_)})) {
        // Whoever reads the frame wants the one asked for, so it waits for its pictures.
        device_->prepare(waiting_, true);
        device_->build(waiting_, target_, shown_);
        showing_ = true;
        waiting_.clear();
        drawCalls_ = device_->run(shown_, target_);
    }
    // Other drawing, such as a canvas's, may have bound another framebuffer since the frame was
    // drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? frame_.id() : 0);
    return readBoundFramebuffer(frameWidth_, frameHeight_);
}

void GlRenderer::keepCanvases() { device_->keepCanvases(); }

void GlRenderer::contextLost() {
    device_->abandon();
    frame_.abandon();
    frameColor_ = 0;
    // A zero size makes readFrame return an empty image and prepareFrame start over, until a frame
    // is drawn on the new context.
    frameWidth_ = frameHeight_ = 0;
    shown_.clear();
    showing_ = false;
}

bool GlRenderer::contextRestored(std::string& error) {
    if (!device_->restore(error)) return false;
    restored_ = true;
    return true;
}

std::unique_ptr<CanvasTarget> GlRenderer::createCanvas(int width, int height, bool depthStencil) {
    // The canvas shares the device, which lets it outlive this renderer. Sides below 1 are raised
    // to 1.
    return std::make_unique<GlCanvasTarget>(device_, std::max(width, 1), std::max(height, 1), depthStencil);
}

}  // namespace engine
