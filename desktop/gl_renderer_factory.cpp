// The headless host's GL renderer: EGL surfaceless, frames into a framebuffer.
#include "desktop/renderer_factory.h"
#include "engine/platform/egl_context.h"

namespace host {

std::unique_ptr<engine::Renderer> makeGlRenderer(const RendererRequest& request, std::string& error) {
    return engine::createEglRenderer(request.attributes, error);
}

}  // namespace host
