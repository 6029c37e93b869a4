// The frame loop of a host on an SDL window, shared by the desktop window and
// Android: the GL ES 2 context request, events turned into touches and keys in
// design units (following the drawable's size as it changes), the app told when
// it goes to the background and comes back, the game stepped by the real time
// since the last frame (FrameClock), and the frame shown. When the system takes
// the GPU context (Android, in the background), canvases keep their pixels on
// the way out and everything comes back on the new context.
#pragma once

#include <functional>

#include <SDL2/SDL.h>

#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/scene/geometry.h"

namespace engine {

class Engine;

// Asks SDL for a GL ES 2 context with the game's attributes; call before
// making the window.
void requestGlContext(const ContextAttributes& attributes);

class SdlFrameLoop {
public:
    SdlFrameLoop(SDL_Window* window, Engine& engine);

    // Handles the pending events, steps the game and shows the frame. False once
    // the window is closed or the game asked to quit.
    bool frame();

    // Host extras: an event the loop does not use itself (a key such as F12).
    std::function<void(const SDL_Event&)> onOtherEvent;
    // Runs after the game drew and before the frame is shown (the back buffer
    // still holds it: screenshots).
    std::function<void()> beforeShow;
    // Runs before each frame is stepped (the desktop's pacing).
    std::function<void()> beforeStep;
    // The seconds a frame steps, given the real time since the last one (unset:
    // the real time). A script played in a window steps the fixed frames its times assume.
    std::function<float(float real)> stepFor;

    // The window's points to drawable pixels to the visible design area.
    Vec2 toDesign(float windowX, float windowY) const;
    Size drawableSize() const;

private:
    void handle(const SDL_Event& e);
    void followSize();
    void touch(int phase, int id, Vec2 at);

    SDL_Window* window_;
    Engine& engine_;
    FrameClock clock_;
    bool closed_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    Size drawable_;
};

}  // namespace engine
