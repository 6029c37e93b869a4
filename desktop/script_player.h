// Script commands as the frames they take at the fixed 1/60 s step and what
// each sends before every one of its frames. The headless run plays a command
// at once; a host that steps its own frames (the window) asks a ScriptPlayer
// before each frame, so a script plays there exactly as it does headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "desktop/session.h"

namespace host {

// Whole frames for `seconds` of game time (rounded up, so actions due by then have ended).
int64_t framesFor(double seconds);

// The frames `command` steps: 0 for those that act between frames (host, clock, dump, screenshot).
int64_t commandFrames(const ScriptCommand& command);

// Sends what `command` has due before its frame `k` (0-based; a command of no
// frames acts at k = 0). False with a message in `error` when it cannot.
bool sendBeforeFrame(GameSession& session, const ScriptCommand& command, int64_t k, std::string& error);

class ScriptPlayer {
public:
    // `name` is the script's name for errors ("NAME:LINE: ...").
    ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string name);

    // Sends what the script has due before the next frame. True when that frame
    // is the script's; false once the script is over, or a command failed (`error`).
    bool beforeFrame(std::string& error);
    bool finished() const { return next_ >= commands_.size(); }

    // Takes a screenshot command's picture in place of the session (a window
    // can read its frame only between drawing and showing it).
    std::function<bool(const std::string& file, std::string& error)> screenshot;

private:
    GameSession& session_;
    std::vector<ScriptCommand> commands_;
    std::string name_;
    size_t next_ = 0;   // the command playing
    int64_t frame_ = 0;  // its next frame
};

}  // namespace host
