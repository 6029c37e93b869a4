/*
 * Plays script commands against a GameSession, spread over 60 frames a second. commandFrames says
 * how many frames a command lasts and sendBeforeFrame what it sends ahead of each one; the two
 * must agree, since frame numbers run from 0 up to that count. ScriptPlayer keeps the position
 * between calls as a command index and a frame within that command, and its beforeFrame is to be
 * called once ahead of each frame stepped.
 */
#include "desktop/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/input/listeners.h"

namespace host {

using engine::TouchPhase;
using Kind = ScriptCommand::Kind;

// Written as a negated test so that NaN also gives 0. Part frames round up: 0.51 s is 30.6 frames
// and becomes 31.
int64_t framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // The tolerance keeps 0.5 s at 30 frames despite rounding in seconds * 60.
    return static_cast<int64_t>(std::ceil(seconds * 60.0 - 1e-6));
}

namespace {

// A drag: the down in its frame 0, its moves over frames 1..D, the up in frame D + 1.
struct DragFrames {
    int64_t frames;  // of its time
    int64_t moves;
    explicit DragFrames(const ScriptCommand& c)
        : frames(framesFor(c.seconds)), moves(c.moves > 0 ? c.moves : std::max<int64_t>(frames, 1)) {}
    int64_t lastMoveFrame() const { return std::max<int64_t>(frames, 1); }
    // Move i arrives in frame ceil(i * frames / moves) after the down (at least
    // frame 1); moves due in the same frame arrive together. These are the
    // first and last move of frame k.
    int64_t firstMove(int64_t k) const { return frames == 0 ? 1 : (k - 1) * moves / frames + 1; }
    // With 4 frames and 6 moves, frames 1 to 4 carry moves 1, 2-3, 4 and 5-6. With 4 frames and 2
    // moves, frames 1 and 3 get a last move below their first, so nothing is sent in them.
    int64_t lastMove(int64_t k) const { return frames == 0 ? moves : k * moves / frames; }
};

}  // namespace

int64_t commandFrames(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Wait: return framesFor(c.seconds);
    case Kind::Tap: return 2;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::KeyBack: return 1;
    // The two extra frames are for the down and the up. A drag of 0 s still takes three, with all
    // its moves in the middle one.
    case Kind::Drag: return DragFrames(c).lastMoveFrame() + 2;
    case Kind::Host:
    case Kind::Clock:
    case Kind::Dump:
    case Kind::Screenshot: return 0;
    }
    return 0;
}

bool sendBeforeFrame(GameSession& session, const ScriptCommand& c, int64_t k, std::string& error) {
    switch (c.kind) {
    case Kind::Wait: return true;
    case Kind::Tap: session.touch(k == 0 ? TouchPhase::Began : TouchPhase::Ended, c.from); return true;
    case Kind::Down: session.touch(TouchPhase::Began, c.from); return true;
    case Kind::Move: session.touch(TouchPhase::Moved, c.from); return true;
    case Kind::Up: session.touch(TouchPhase::Ended, c.from); return true;
    case Kind::Drag: {
        // Worked out afresh from the command on every call, so nothing about a drag has to be
        // remembered between frames.
        DragFrames d(c);
        if (k == 0) {
            session.touch(TouchPhase::Began, c.from);
        } else if (k <= d.lastMoveFrame()) {
            for (int64_t i = d.firstMove(k); i <= d.lastMove(k); ++i) {
                float f = float(i) / float(d.moves);
                session.touch(TouchPhase::Moved, c.from + (c.to - c.from) * f);
            }
        } else {
            session.touch(TouchPhase::Ended, c.to);
        }
        return true;
    }
    case Kind::KeyBack: session.key(engine::kKeyBack); return true;
    case Kind::Host:
        if (session.hostCallback(c.text)) return true;
        error = "unknown host callback '" + c.text + "'";
        return false;
    case Kind::Clock: session.services().advanceClock(c.seconds); return true;
    case Kind::Dump: return session.writeDump(c.text, error);
    case Kind::Screenshot: return session.screenshot(c.text, error);
    }
    error = "unknown command";
    return false;
}

ScriptPlayer::ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string name)
    : session_(session), commands_(std::move(commands)), name_(std::move(name)) {}

// Commands of no frames run one after another until one that takes a frame is reached, or the
// script ends. The false at the end leaves error untouched, so callers tell the end from a failure
// by its text.
bool ScriptPlayer::beforeFrame(std::string& error) {
    while (!finished()) {
        const ScriptCommand& c = commands_[next_];
        const int64_t frames = commandFrames(c);
        std::string why;
        bool sent = c.kind == Kind::Screenshot && screenshot ? screenshot(c.text, why)
                                                            : sendBeforeFrame(session_, c, frame_, why);
        if (!sent) {
            error = name_ + ":" + std::to_string(c.line) + ": " + why;
            // Skips whatever is left, so finished() is true and later calls send nothing.
            next_ = commands_.size();
            return false;
        }
        if (frames == 0) {
            ++next_;
            continue;
        }
        // A tap sends its down at frame_ 0 and its up at 1, then moves on. After the script's last
        // frame is announced here, finished() is already true although that frame has still to be
        // stepped.
        if (++frame_ == frames) {
            ++next_;
            frame_ = 0;
        }
        return true;
    }
    return false;
}

}  // namespace host
