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

    // A lost context (see GlDevice): keep() reads the pixels back beforehand,
    // abandon() forgets the GL objects, restore() makes them again on the new
    // context with the kept pixels (blank when none were kept).
    void keep();
    void abandon();
    void restore();

private:
    bool bind();

    std::shared_ptr<GlDevice> device_;
    GlFramebuffer fb_;
    RefPtr<Texture> texture_;
    int width_, height_;
    bool depthStencil_;
    bool ok_ = false;
    Image kept_;
    int drawCalls_ = 0;
};

}  // namespace engine
