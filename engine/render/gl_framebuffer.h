// An off-screen GL target: a colour texture (RGBA8) and, when asked for, a
// depth 24 / stencil 8 buffer (separate depth 16 and stencil 8 where the packed
// format is missing).
#pragma once

#include "engine/render/gl_api.h"

namespace engine {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer() { destroy(); }

    // Makes a new colour texture, which the caller then owns (destroy keeps it).
    // Leaves the framebuffer bound. False when incomplete.
    bool create(int width, int height, bool depthStencil);
    // Adds the depth/stencil buffer to a target made without one.
    bool addDepthStencil();
    // Deletes the framebuffer and its buffers, not the colour texture.
    void destroy();
    // Forgets every handle without GL calls (the context is gone).
    void abandon();

    GLuint id() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    bool hasStencil() const { return depthStencil_ != 0 || stencil_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0, stencil_ = 0;
    int width_ = 0, height_ = 0;
};

// Whether the context offers the packed depth/stencil format.
bool glHasPackedDepthStencil();

}  // namespace engine
