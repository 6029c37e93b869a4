// The browser host: the game on the page's canvas with a WebGL 1 context (the
// GL ES 2 renderer), frames on the browser's animation frames at the fixed
// 1/60 s step, sound through Web Audio and the store kept in localStorage.
//
// The page has put the first frame's assets under /assets before start; the
// loading screen draws its first frame and then waits, time standing still,
// until the page says the rest has arrived (assetsArrived). The window's shape
// at start decides the game's fit (its launch sees the canvas's size); later
// the canvas keeps that shape, as large as the window allows, centred.
//
// Input: the mouse's left button and every finger are touches; Escape,
// Backspace and the browser's back button are the back key (code 6). A hidden
// page is the app in the background. The running screen's name is kept in the
// page's <body data-screen>, for people and scripts looking on.
#pragma once

#include <cstdint>

namespace web {

struct WebOptions {
    uint32_t seed = 0;          // 0: from the clock
    int64_t holdAtFrame = -1;   // frames stop after this one until told otherwise (scripted runs)
};

// Builds the engine and the game and hands the loop to the browser. False when
// there is no WebGL or the game's launch failed; the page then says why.
bool startGame(const WebOptions& options);

}  // namespace web
