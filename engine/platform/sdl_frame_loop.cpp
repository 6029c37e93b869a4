/*
 * Drives the game from an SDL window, one frame() call per displayed frame. Each call first drains
 * the event queue through handle(), which queues touches and keys in design units, follows size
 * changes and tells the Application about background and foreground. It then either steps the
 * engine by the clock's time and swaps the buffers, or, while the engine's loop is not running,
 * steps by zero and waits briefly. drawable_ holds the last usable pixel size and background_
 * keeps the app's notices paired.
 */
#include "engine/platform/sdl_frame_loop.h"

#include <string>

#include "engine/input/listeners.h"
#include "engine/platform/engine.h"

namespace engine {

void requestGlContext(const ContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    // A count of 4 asks for one multisample buffer with 4 samples; 0 turns multisampling off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

SdlFrameLoop::SdlFrameLoop(SDL_Window* window, Engine& engine)
    : window_(window), engine_(engine), clock_(engine.view().frameInterval) {
    // Gives the view the real drawable size before the first event or frame relies on it.
    followSize();
}

Size SdlFrameLoop::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlFrameLoop::toDesign(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window points, which can be coarser than pixels: with a 400-point
    // window on an 800-pixel drawable sx is 2, so x 100 becomes pixel 200.
    float sx = ww > 0 ? drawable_.width / float(ww) : 1;
    float sy = wh > 0 ? drawable_.height / float(wh) : 1;
    return engine_.view().windowToDesign({x * sx, y * sy});
}

// A resized surface (split screen, a bar appearing, a window dragged larger)
// maps touches and drawing onto its new size at once.
void SdlFrameLoop::followSize() {
    Size now = drawableSize();
    // An empty size is ignored, so the last usable one stays in force and the view never gets a
    // zero from here.
    if (now.width <= 0 || now.height <= 0 || now == drawable_) return;
    drawable_ = now;
    engine_.view().setWindowSize(now);
}

void SdlFrameLoop::touch(int phase, int id, Vec2 at) {
    engine_.input().queueTouch(static_cast<TouchPhase>(phase), id, at);
}

void SdlFrameLoop::handle(const SDL_Event& e) {
    Application* app = Application::current();
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // The context is still ours here; in the background the system may take it.
        engine_.renderer().keepCanvases();
        // Minimizing sets the same flag, so if both events arrive the app is told only once.
        if (!background_ && app) app->enterBackground();
        background_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET: {
        // SDL had to make a new context on the way back (Android's was lost):
        // everything on the GPU is made again on it.
        engine_.renderer().contextLost();
        std::string error;
        if (!engine_.renderer().contextRestored(error)) engine_.system().log("gl", "the new GL context failed: " + error);
        break;
    }
    case SDL_APP_DIDENTERFOREGROUND:
        if (background_ && app) app->enterForeground();
        background_ = false;
        // Without this, the first frame back could count time spent away.
        clock_.restart();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: followSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window, so the held touch is cancelled here. The event
            // carries no position, hence lastMouse_; with mouseDown_ cleared, a late button-up
            // adds no second end.
            if (mouseDown_) {
                mouseDown_ = false;
                touch(int(TouchPhase::Cancelled), 0, lastMouse_);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!background_ && app) app->enterBackground();
            background_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (background_ && app) app->enterForeground();
            background_ = false;
            clock_.restart();
            break;
        default: break;
        }
        break;
    // Fingers (phones and touch screens), each by its own id.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // SDL gives finger positions as fractions of the window, so they scale straight to pixels
        // without toDesign: 0.5 on an 800-pixel width is 400.
        Vec2 at = engine_.view().windowToDesign({e.tfinger.x * drawable_.width, e.tfinger.y * drawable_.height});
        // Ids 1 and up: 0 belongs to the mouse.
        touch(int(phase), int(e.tfinger.fingerId & 0x3FFFFFFF) + 1, at);
        break;
    }
    // The mouse is one finger; mouse events that SDL makes up from touches are left out.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
            mouseDown_ = true;
            lastMouse_ = toDesign(float(e.button.x), float(e.button.y));
            touch(int(TouchPhase::Began), 0, lastMouse_);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
            lastMouse_ = toDesign(float(e.motion.x), float(e.motion.y));
            touch(int(TouchPhase::Moved), 0, lastMouse_);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(int(TouchPhase::Ended), 0, toDesign(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        // Acts on release. The key-down of these same keys has no case here, so it goes to
        // onOtherEvent through the default branch.
        if (k == SDLK_AC_BACK || k == SDLK_ESCAPE || k == SDLK_BACKSPACE) engine_.input().queueKey(kKeyBack);
        else if (onOtherEvent) onOtherEvent(e);
        break;
    }
    default:
        if (onOtherEvent) onOtherEvent(e);
        break;
    }
}

bool SdlFrameLoop::frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (closed_ || engine_.quitRequested()) return false;
    if (!engine_.loopRunning()) {
        // In the background only host callbacks are applied; nothing is drawn.
        engine_.step(0);
        // Sleeps up to 100 ms but wakes early for an event; the null pointer leaves that event
        // queued for the next frame's poll.
        SDL_WaitEventTimeout(nullptr, 100);
        clock_.restart();
        return true;
    }
    if (beforeStep) beforeStep();
    // Read after beforeStep, so any time spent waiting there counts towards this frame's step.
    float step = clock_.tick(FrameClock::Clock::now());
    engine_.step(stepFor ? stepFor(step) : step);
    if (beforeShow) beforeShow();
    SDL_GL_SwapWindow(window_);
    // The game may ask to quit during the step; that last frame is still shown before the loop
    // ends.
    return !engine_.quitRequested();
}

}  // namespace engine
