// The game's application object. The host creates the engine, asks the current
// application for its context attributes, then calls launch once the surface exists.
#pragma once

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamples = 0;
};

class Application {
public:
    // The newest application becomes the current one.
    Application();
    virtual ~Application();

    // Called once the engine and its surface exist; false aborts the run.
    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}
    virtual ContextAttributes contextAttributes() { return {}; }

    static Application* current();
};

}  // namespace engine
