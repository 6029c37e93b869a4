// The headless run: the game with no window, driven by a script or for a fixed
// game time, writing the event log and the scene dump.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "desktop/script.h"
#include "desktop/session.h"

namespace host {

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // something went wrong while running
constexpr int kExitUsage = 2;   // a mistyped option or script line

class HeadlessRun {
public:
    explicit HeadlessRun(Options options, RendererFactory renderers = makeRenderer);

    bool start(std::string& error) { return session_.start(error); }
    // The script's name for errors: "NAME:LINE: ..." instead of "line LINE: ...".
    void setScriptName(std::string name) { scriptName_ = std::move(name); }

    // Runs one command. False with a message in `error` when it cannot be done;
    // the message names the command's line.
    bool run(const ScriptCommand& command, std::string& error);
    // Parses and runs one script line; a line that does not parse is an error too.
    bool runScriptLine(std::string_view line, std::string& error, int lineNumber = 1);

    // Steps frames at 1/60 s; stops early once the game asks to quit.
    void stepFrames(int64_t frames);
    // Whole frames for `seconds` of game time (rounded up, so actions due by then have ended).
    static int64_t framesFor(double seconds);

    bool finished() const { return session_.quitRequested(); }
    GameSession& session() { return session_; }
    engine::Engine& engine() { return session_.engine(); }

private:
    std::string where(int line) const;

    GameSession session_;
    std::string scriptName_;
};

// The whole headless run of the executable: reads the script (`-` = `in`),
// starts the game, runs, writes the dump. Errors go to `err`.
int runHeadless(const Options& options, std::istream& in, std::ostream& err);

}  // namespace host
