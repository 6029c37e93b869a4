// A render canvas's back on GL: a framebuffer whose colour texture is the
// canvas's picture (owned by that Texture, so sprites may outlive the canvas).
#pragma once

#include <memory>

#include "engine/render/gl_device.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/renderer.h"

namespace engine {

class GlCanvasTarget : public CanvasTarget {
public:
    GlCanvasTarget(std::shared_ptr<GlDevice> device, int width, int height, bool depthStencil);
    ~GlCanvasTarget() override;

    const RefPtr<Texture>& texture() const override { return texture_; }
    void clear(Color4F color, float depth, int stencil) override;
    void draw(const DrawList& list) override;
    Image read() override;
    int lastDrawCalls() const override { return drawCalls_; }

private:
    bool bind();

    std::shared_ptr<GlDevice> device_;
    GlFramebuffer fb_;
    RefPtr<Texture> texture_;
    int width_, height_;
    bool ok_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine
