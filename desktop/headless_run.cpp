/*
 * Drives a game session without a window, from a script or for a fixed time. runHeadless reads the
 * whole script before the game starts, then runs its commands one by one, each sending its input
 * before the frames it covers. Once the game asks to quit, the remaining frames and commands are
 * skipped, but the dump and statistics are still written.
 */
#include "desktop/headless_run.h"

#include <algorithm>
#include <iostream>

#include "desktop/script_player.h"

namespace host {

HeadlessRun::HeadlessRun(Options options, RendererFactory renderers)
    : session_(std::move(options), std::move(renderers)) {}

int64_t HeadlessRun::framesFor(double seconds) { return host::framesFor(seconds); }

std::string HeadlessRun::where(int line) const {
    if (scriptName_.empty()) return "line " + std::to_string(line) + ": ";
    return scriptName_ + ":" + std::to_string(line) + ": ";
}

void HeadlessRun::stepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !finished(); ++i) session_.stepFrame();
}

// A command of 3 frames sends with k = 0, 1 and 2, each before its own frame. A command of 0
// frames sends once with k = 0 and steps nothing, so its effect is seen by the next command's
// frame.
bool HeadlessRun::run(const ScriptCommand& c, std::string& error) {
    const int64_t frames = commandFrames(c);
    // A command of no frames still acts once.
    for (int64_t k = 0; k < std::max<int64_t>(frames, 1) && !finished(); ++k) {
        std::string why;
        if (!sendBeforeFrame(session_, c, k, why)) {
            error = where(c.line) + why;
            return false;
        }
        if (k < frames) session_.stepFrame();
    }
    return true;
}

bool HeadlessRun::runScriptLine(std::string_view line, std::string& error, int lineNumber) {
    ScriptLine parsed = parseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
        error = where(lineNumber) + parsed.error;
        return false;
    }
    // A blank or comment line counts as success and steps no frame.
    return parsed.empty || run(parsed.command, error);
}

int runHeadless(const Options& options, std::istream& in, std::ostream& err) {
    Script script;
    const bool scripted = !options.script.empty();
    if (scripted) {
        // A script error is found here, before any game state exists, and is reported as a usage
        // error, unlike a command that fails while running.
        script = readScript(options.script, in);
        if (!script.ok()) {
            err << "marigold: " << script.error << "\n";
            return kExitUsage;
        }
    }

    HeadlessRun run(options);
    run.setScriptName(scriptName(options.script));
    std::string error;
    if (!run.start(error)) {
        err << "marigold: " << error << "\n";
        return kExitFailed;
    }
    if (scripted) {
        for (auto& command : script.commands) {
            // Quitting early is a normal end, so the exit code stays kExitOk if the files below
            // can be written.
            if (run.finished()) break;
            if (!run.run(command, error)) {
                err << "marigold: " << error << "\n";
                // A failed command returns at once, so neither dump nor statistics are written for
                // that run.
                return kExitFailed;
            }
        }
    } else {
        run.stepFrames(HeadlessRun::framesFor(options.seconds));
    }
    if (!options.dump.empty() && !run.session().writeDump(options.dump, error)) {
        err << "marigold: " << error << "\n";
        return kExitFailed;
    }
    if (!options.stats.empty() && !run.session().writeStats(options.stats, error)) {
        err << "marigold: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace host
