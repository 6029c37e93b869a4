#include "desktop/headless_run.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/input/listeners.h"

namespace host {

using engine::TouchPhase;
using Kind = ScriptCommand::Kind;

HeadlessRun::HeadlessRun(Options options, RendererFactory renderers)
    : session_(std::move(options), std::move(renderers)) {}

int64_t HeadlessRun::framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // The tolerance keeps 0.5 s at 30 frames despite rounding in seconds * 60.
    return static_cast<int64_t>(std::ceil(seconds * 60.0 - 1e-6));
}

std::string HeadlessRun::where(int line) const {
    if (scriptName_.empty()) return "line " + std::to_string(line) + ": ";
    return scriptName_ + ":" + std::to_string(line) + ": ";
}

void HeadlessRun::stepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !finished(); ++i) session_.stepFrame();
}

void HeadlessRun::touchAndStep(TouchPhase phase, engine::Vec2 at) {
    session_.touch(phase, at);
    stepFrames(1);
}

bool HeadlessRun::run(const ScriptCommand& c, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = where(c.line) + why;
        return false;
    };
    switch (c.kind) {
    case Kind::Wait:
        stepFrames(framesFor(c.seconds));
        return true;
    case Kind::Tap:
        touchAndStep(TouchPhase::Began, c.from);
        touchAndStep(TouchPhase::Ended, c.from);
        return true;
    case Kind::Down:
        touchAndStep(TouchPhase::Began, c.from);
        return true;
    case Kind::Move:
        touchAndStep(TouchPhase::Moved, c.from);
        return true;
    case Kind::Up:
        touchAndStep(TouchPhase::Ended, c.from);
        return true;
    case Kind::Drag: {
        touchAndStep(TouchPhase::Began, c.from);
        const int64_t frames = framesFor(c.seconds);
        const int64_t moves = c.moves > 0 ? c.moves : std::max<int64_t>(frames, 1);
        // Move i arrives in frame ceil(i * frames / moves) after the down (at least
        // frame 1); moves due in the same frame arrive together.
        auto due = [&](int64_t i) { return std::max<int64_t>(1, (i * frames + moves - 1) / moves); };
        int64_t done = 0;
        for (int64_t i = 1; i <= moves && !finished(); ++i) {
            if (due(i) - 1 > done) {
                stepFrames(due(i) - 1 - done);
                done = due(i) - 1;
            }
            float f = float(i) / float(moves);
            session_.touch(TouchPhase::Moved, c.from + (c.to - c.from) * f);
            if (i == moves || due(i + 1) != due(i)) {
                stepFrames(1);
                done = due(i);
            }
        }
        touchAndStep(TouchPhase::Ended, c.to);
        return true;
    }
    case Kind::KeyBack:
        session_.key(engine::kKeyBack);
        stepFrames(1);
        return true;
    case Kind::Host:
        if (!session_.hostCallback(c.text)) return fail("unknown host callback '" + c.text + "'");
        return true;
    case Kind::Clock:
        session_.services().advanceClock(c.seconds);
        return true;
    case Kind::Dump: {
        std::string why;
        return session_.writeDump(c.text, why) || fail(why);
    }
    case Kind::Screenshot: {
        std::string why;
        return session_.screenshot(c.text, why) || fail(why);
    }
    }
    return fail("unknown command");
}

bool HeadlessRun::runScriptLine(std::string_view line, std::string& error, int lineNumber) {
    ScriptLine parsed = parseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
        error = where(lineNumber) + parsed.error;
        return false;
    }
    return parsed.empty || run(parsed.command, error);
}

int runHeadless(const Options& options, std::istream& in, std::ostream& err) {
    Script script;
    const bool scripted = !options.script.empty();
    const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
    if (scripted) {
        if (options.script == "-") {
            script = parseScript(in, scriptName);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                err << "marigold: cannot read the script '" << options.script << "'\n";
                return kExitUsage;
            }
            script = parseScript(file, scriptName);
        }
        if (!script.ok()) {
            err << "marigold: " << script.error << "\n";
            return kExitUsage;
        }
    }

    HeadlessRun run(options);
    run.setScriptName(scriptName);
    std::string error;
    if (!run.start(error)) {
        err << "marigold: " << error << "\n";
        return kExitFailed;
    }
    if (scripted) {
        for (auto& command : script.commands) {
            if (run.finished()) break;
            if (!run.run(command, error)) {
                err << "marigold: " << error << "\n";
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
    return kExitOk;
}

}  // namespace host
