// The renderer behind the engine. The null one counts; the GL ES one draws.
#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Draws one frame: the visible area (0,0)-(visibleUnits) fills the drawable.
    virtual void drawFrame(const DrawList& list, Size visibleUnits, Size drawablePixels) = 0;
    // Draw calls the last frame needed (after batching).
    virtual int lastDrawCalls() const = 0;
    // The last frame's pixels (RGBA, top row first); empty for the null renderer.
    virtual Image readFrame() { return {}; }
};

// No GPU: every frame is accepted and its batches counted as the GL one would.
class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    void drawFrame(const DrawList& list, Size, Size) override;
    int lastDrawCalls() const override { return drawCalls_; }
    const DrawList& lastFrame() const { return last_; }
    // Keeps a copy of each frame's list for tests when set.
    bool keepFrames = false;

private:
    int drawCalls_ = 0;
    DrawList last_;
};

// Draw calls a list needs: consecutive triangle commands with the same texture
// and blend (and no clip change between them) share one call.
int countBatches(const DrawList& list);

}  // namespace engine
