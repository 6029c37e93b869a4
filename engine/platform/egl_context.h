// A GL ES 2 context with no window: EGL on Mesa's surfaceless platform. Frames
// go into a framebuffer of the renderer's own. Used by the headless host with
// --renderer gl, by the pixel tests and by the render benchmarks.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"

namespace engine {

class EglContext {
public:
    // Null, with the reason in `error`, when EGL or the context cannot start.
    static std::shared_ptr<EglContext> create(const ContextAttributes& attributes, std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent();

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

// A GL renderer on a new surfaceless context; null (with `error`) when there is none to be had.
std::unique_ptr<Renderer> createEglRenderer(const ContextAttributes& attributes, std::string& error);

}  // namespace engine
