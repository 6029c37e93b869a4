/*
 * Brings up a GL ES 2 context without a window and hands it to a renderer that draws into a
 * framebuffer. create() works in the order EGL needs: client extensions, display, API, display
 * extensions, config, context, and last making it current. A step that fails leaves its reason in
 * the error string and returns null.
 */
#include "engine/platform/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "engine/render/gl_renderer.h"

namespace engine {

namespace {

// Matches whole words only. Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is followed by '_' and is passed over; the second ends the list and counts.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError reports on the latest EGL call and resets the code, so call this straight after the
// failure, before any other EGL function.
std::string eglErrorText(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " (EGL error 0x%04x)", static_cast<unsigned>(eglGetError()));
    return std::string(what) + buf;
}

}  // namespace

std::shared_ptr<EglContext> EglContext::create(const ContextAttributes& a, std::string& error) {
    // Asked without a display, EGL lists its client extensions. An EGL that cannot answer this
    // returns null, which hasExtension takes as an empty list.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform";
        return nullptr;
    }
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        error = "eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = eglErrorText("EGL surfaceless display could not start");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglErrorText("EGL has no GL ES");
        return nullptr;
    }
    const char* displayExt = eglQueryString(display, EGL_EXTENSIONS);
    if (!hasExtension(displayExt, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface";
        return nullptr;
    }

    // Frames are drawn into framebuffers, so the config only matters where
    // the driver wants one; the asked-for sizes are those of the frame buffer.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!hasExtension(displayExt, "EGL_KHR_no_config_context")) {
        // Colour, depth and stencil sizes are minimums, so a config with more bits also matches.
        // The surface type is 0 because EGL's default would demand window support.
        const EGLint want[] = {EGL_RED_SIZE, a.red, EGL_GREEN_SIZE, a.green, EGL_BLUE_SIZE, a.blue,
                               EGL_ALPHA_SIZE, a.alpha, EGL_DEPTH_SIZE, a.depth, EGL_STENCIL_SIZE, a.stencil,
                               EGL_SAMPLES, a.multisamples, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                               EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLint count = 0;
        // The call can succeed and still match nothing, hence the test of count.
        if (!eglChooseConfig(display, want, &config, 1, &count) || count < 1) {
            error = eglErrorText("no EGL config for GL ES 2");
            return nullptr;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = eglErrorText("EGL context could not be made");
        return nullptr;
    }
    // From here the object owns the context: if makeCurrent() fails, the destructor destroys it,
    // after the error text has been read. The constructor is private, so make_shared cannot be
    // used.
    std::shared_ptr<EglContext> out(new EglContext());
    out->display_ = display;
    out->context_ = context;
    if (!out->makeCurrent()) {
        error = eglErrorText("EGL context could not be made current");
        return nullptr;
    }
    return out;
}

EglContext::~EglContext() {
    if (!context_) return;
    // Another context may be current by now (one that took this one's place): it stays so.
    bool current = eglGetCurrentContext() == context_;
    // EGL puts off destroying a context that is still current, so it is unbound first.
    if (current) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised: other contexts of this process may share it.
    if (current) eglReleaseThread();
}

bool EglContext::makeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

std::unique_ptr<Renderer> createEglRenderer(const ContextAttributes& attributes, std::string& error) {
    auto context = EglContext::create(attributes, error);
    if (!context) return nullptr;
    GlRendererOptions options;
    options.offscreenFrame = true;
    options.context = context;
    return GlRenderer::create(std::move(options), error);
}

}  // namespace engine
