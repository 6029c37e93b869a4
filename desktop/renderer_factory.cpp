/*
 * Chooses a renderer by the requested name: "null" is built right here, "gl" goes to
 * makeGlRenderer when compiled in, and other names yield null plus a message.
 */
#include "desktop/renderer_factory.h"

namespace host {

std::unique_ptr<engine::Renderer> makeRenderer(const RendererRequest& request, std::string& error) {
    if (request.name == "null") return std::make_unique<engine::NullRenderer>();
    if (request.name == "gl") {
#ifdef MARIGOLD_HAS_GL
        return makeGlRenderer(request, error);
#else
        error = "this build has no GL renderer";
        return nullptr;
#endif
    }
    error = "unknown renderer '" + request.name + "' (null or gl)";
    return nullptr;
}

}  // namespace host
