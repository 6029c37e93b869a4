// Makes the renderer a run asks for by name. "null" is always there; "gl"
// exists when the build defines MARIGOLD_HAS_GL and links a definition of
// makeGlRenderer (a gl_*.cpp file of the desktop host).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/geometry.h"

namespace host {

struct RendererRequest {
    std::string name;             // "null" or "gl"
    engine::Size windowPixels;    // the drawable size
    engine::ContextAttributes attributes;  // what the game asked for
};

// Null with a message in `error` when the renderer cannot be made.
using RendererFactory = std::function<std::unique_ptr<engine::Renderer>(const RendererRequest&, std::string& error)>;

std::unique_ptr<engine::Renderer> makeRenderer(const RendererRequest& request, std::string& error);

#ifdef MARIGOLD_HAS_GL
// The GL ES renderer on an off-screen (surfaceless) context.
std::unique_ptr<engine::Renderer> makeGlRenderer(const RendererRequest& request, std::string& error);
#endif

}  // namespace host
