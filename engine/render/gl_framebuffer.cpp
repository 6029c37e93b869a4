/*
 * Builds and tears down an off-screen render target. The path runs from the colour texture to the
 * framebuffer and, when asked, on to the depth and stencil storage, whose format depends on the
 * platform and the context's extensions. Both building steps leave the framebuffer bound and
 * answer with GL's completeness check, so a false result can still leave objects behind for
 * destroy. Teardown ends by zeroing every handle, and zero is what the other methods read as "not
 * made".
 */
#include "engine/render/gl_framebuffer.h"

#include <cstring>

namespace engine {

bool glHasPackedDepthStencil() {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A null extension string also gives false, which leads addDepthStencil to the separate
    // buffers.
    return ext && std::strstr(ext, "GL_OES_packed_depth_stencil");
}

bool GlFramebuffer::create(int width, int height, bool depthStencil) {
    // This forgets the old colour texture's name without deleting it, so a caller that makes the
    // target again must have kept that name.
    destroy();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2 samples a texture whose sides are not powers of two only with edge clamping and a
    // filter without mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depthStencil) return addDepthStencil();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlFramebuffer::addDepthStencil() {
    if (!fbo_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Calling again on a target that has its buffers makes nothing new; it only leaves the
    // framebuffer bound.
    if (hasStencil()) return true;
#ifdef __EMSCRIPTEN__
    // WebGL 1 packs depth and stencil in a format of its own, attached at one point.
    constexpr GLenum kWebGlDepthStencil = 0x84F9, kWebGlDepthStencilAttachment = 0x821A;
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, kWebGlDepthStencil, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, kWebGlDepthStencilAttachment, GL_RENDERBUFFER, depthStencil_);
#else
    if (glHasPackedDepthStencil()) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        // One renderbuffer serves both attachment points, so stencil_ stays 0 here and hasStencil
        // goes by depthStencil_.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
#endif
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlFramebuffer::destroy() {
    // The checks mean that an empty or abandoned target makes no GL call here, so its destructor
    // can run after the context is gone.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    abandon();
}

void GlFramebuffer::abandon() {
    fbo_ = color_ = depthStencil_ = stencil_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
