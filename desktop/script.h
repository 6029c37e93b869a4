// The input script of a headless run: one command a line, '#' starts a comment.
// Coordinates are design units of the visible area, as the game's touch
// handlers receive them.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace host {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, KeyBack, Host, Clock, Dump, Screenshot };
    Kind kind = Kind::Wait;
    double seconds = 0;  // wait, drag, clock
    engine::Vec2 from;   // tap, down, move, up; drag start
    engine::Vec2 to;     // drag end
    int moves = 0;       // drag: 0 = one a frame
    std::string text;    // host callback name, dump or screenshot file
    int line = 0;        // 1-based line in the script
};

struct ScriptLine {
    bool empty = true;  // blank or comment only
    ScriptCommand command;
    std::string error;  // "" when the line is fine
};

// Parses one line (without its line break). `line` is recorded in the command.
ScriptLine parseScriptLine(std::string_view text, int line);

struct Script {
    std::vector<ScriptCommand> commands;
    std::string error;  // "NAME:LINE: what is wrong" for the first bad line
    bool ok() const { return error.empty(); }
};

// Parses a whole script; `name` is the file name used in errors.
Script parseScript(std::istream& in, const std::string& name);

// The name a script given as `path` goes by in errors ("-" is standard input).
std::string scriptName(const std::string& path);
// Reads and parses the script at `path`, or `in` for "-"; a file that cannot be
// opened is an error too.
Script readScript(const std::string& path, std::istream& in);

}  // namespace host
