// The desktop window host, the default of the marigold executable: an SDL2
// window with a GL ES 2 context (RGBA8, depth 24, stencil 8, no multisampling),
// the game drawn by the GL renderer with the fit policy mapping design units
// onto the window, sound through SDL2_mixer (silent without a device).
//
// Input: the left mouse button is one finger; Escape and Backspace are the back
// key (code 6); F12 writes a screenshot into the writable directory. Closing the
// window quits. Frames come at 60 a second, with vsync where there is one and
// the frame pacer where there is not; each steps the real time since the last
// one, except while a script plays: its frames step the fixed 1/60 s its times
// assume, so the window plays it as the headless run does. The drawable size in
// pixels (not the window size in points) is what the game's start-up sees.
#pragma once

#include <memory>
#include <string>

#include "desktop/options.h"
#include "desktop/script.h"
#include "desktop/session.h"

namespace host {

class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window (options.window as given, else the design shape fitted
    // to the display), makes the context and starts the game. `paced` false
    // runs frames as fast as they come (tests).
    bool open(Options options, std::string& error, bool paced = true);
    // Plays `script` from the next frame on, one fixed step a frame; `name`
    // is its name in errors. Afterwards the window goes on as before.
    void play(Script script, const std::string& name);
    bool playingScript() const;
    // One frame: events, a game step, drawing, swap, pacing. False once the
    // window was closed or the game asked to quit.
    bool frame();

    GameSession& session();
    // The drawable size in pixels.
    engine::Size drawableSize() const;
    // The file the last F12 wrote ("" when none has been written).
    const std::string& lastScreenshot() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The whole windowed run of the executable; returns its exit code.
int runWindow(const Options& options);

}  // namespace host
