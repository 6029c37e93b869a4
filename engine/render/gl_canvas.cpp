/*
 * Keeps a canvas as a framebuffer and lets its pixels survive the loss of the GL context. Drawing,
 * clearing and reading go through bind(), which refuses when the framebuffer is incomplete or the
 * device is not alive; then draws and clears do nothing and read() gives transparent pixels. For a
 * context loss the order is keep(), abandon(), restore(), called by the device, which holds a
 * plain pointer to each registered canvas.
 */
#include "engine/render/gl_canvas.h"

#include <algorithm>

#include "engine/render/gl_renderer.h"

namespace engine {

GlCanvasTarget::GlCanvasTarget(std::shared_ptr<GlDevice> device, int width, int height, bool depthStencil)
    : device_(std::move(device)), width_(width), height_(height), depthStencil_(depthStencil) {
    texture_ = make<Texture>("", width, height);
    texture_->flippedV = true;
    if (device_->alive()) {
        // An incomplete target (a size past the GPU's limits) draws nothing and reads blank.
        ok_ = fb_.create(width, height, depthStencil);
        device_->adoptTexture(*texture_, fb_.colorTexture());
    }
    device_->addCanvas(this);
}

GlCanvasTarget::~GlCanvasTarget() {
    // The device's pointer does not own the canvas, so it must go before the canvas does.
    device_->removeCanvas(this);
    if (device_->alive()) fb_.destroy();
    else fb_.abandon();
}

void GlCanvasTarget::keep() {
    if (ok_) kept_ = read();
}

void GlCanvasTarget::abandon() {
    // draw() may have added a stencil since construction; noting it before the framebuffer is
    // forgotten lets restore() make one again.
    depthStencil_ = depthStencil_ || fb_.hasStencil();
    fb_.abandon();
    ok_ = false;
}

void GlCanvasTarget::restore() {
    if (!device_->alive()) return;
    ok_ = fb_.create(width_, height_, depthStencil_);
    device_->adoptTexture(*texture_, fb_.colorTexture());
    if (!ok_) return;
    clear(Color4F{0, 0, 0, 0}, 1, 0);
    // Without kept pixels of exactly this size, the canvas stays as just cleared.
    if (kept_.width == width_ && kept_.height == height_ && kept_.rgba.size() == size_t(width_) * height_ * 4) {
        // Read top row first; GL keeps the bottom row first.
        const size_t stride = size_t(width_) * 4;
        std::vector<uint8_t> rows(kept_.rgba.size());
        // With height 3, GL row 0 takes kept row 2, row 1 takes row 1 and row 2 takes row 0.
        for (int y = 0; y < height_; ++y)
            std::copy_n(kept_.rgba.data() + stride * size_t(height_ - 1 - y), stride, rows.data() + stride * size_t(y));
        glBindTexture(GL_TEXTURE_2D, fb_.colorTexture());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }
    kept_ = {};
}

bool GlCanvasTarget::bind() {
    if (!ok_ || !device_->alive()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fb_.id());
    return true;
}

void GlCanvasTarget::clear(Color4F c, float depth, int stencil) {
    if (!bind()) return;
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor and the write masks, so leftovers from earlier drawing would leave
    // parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (fb_.hasStencil()) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(std::clamp(depth, 0.0f, 1.0f));
        glClearStencil(stencil);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
}

void GlCanvasTarget::draw(const DrawList& list) {
    if (!bind()) return;
    bool clips = std::any_of(list.begin(), list.end(),
                             [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::ClipBegin; });
    // A canvas made without a stencil gets one the first time it draws a clipping node.
    if (clips && !fb_.hasStencil()) fb_.addDepthStencil();
    GlTarget t;
    // One unit is one pixel here.
    t.units = {float(width_), float(height_)};
    t.pixelWidth = width_;
    t.pixelHeight = height_;
    t.hasStencil = fb_.hasStencil();
    // Lets the device leave out commands that would sample the picture being drawn into.
    t.ownTexture = fb_.colorTexture();
    drawCalls_ = device_->execute(list, t);
}

Image GlCanvasTarget::read() {
    if (!bind()) {
        Image blank;
        blank.width = width_;
        blank.height = height_;
        blank.rgba.assign(size_t(width_) * height_ * 4, 0);
        blank.premultiplied = true;
        return blank;
    }
    return readBoundFramebuffer(width_, height_);
}

}  // namespace engine
