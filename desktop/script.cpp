/*
 * Reads script text into checked commands. readScript picks the stream, parseScript takes it line
 * by line, and parseScriptLine cuts comments, splits words and fills one ScriptCommand according
 * to its first word. Number ranges, word counts and host callback names are checked here, before
 * anything is played. The first bad line ends the parse and discards the commands already read, so
 * a script is taken whole or not at all.
 */
#include "desktop/script.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "desktop/host_callbacks.h"
#include "desktop/limits.h"
#include "desktop/quoted.h"

namespace host {

namespace {

// The words are views into the text behind s, so they last only as long as that text does. Runs of
// blanks yield no empty words, and a blank line yields an empty list.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+', so one is dropped first. The end check refuses trailing text
// such as "5s", and isfinite refuses "inf" and "nan", which from_chars accepts.
bool number(std::string_view w, double& out) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && ptr == w.data() + w.size() && !w.empty() && std::isfinite(out);
}

// Stricter than number: "+3" and "2.0" are both refused, and a value too large for int fails
// through ec.
bool wholeNumber(std::string_view w, int& out) {
    auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && ptr == w.data() + w.size() && !w.empty();
}

struct Grammar {
    ScriptCommand::Kind kind;
    const char* usage;
};

// Drops the fraction, so limits read as "600" and not "600.000000"; coordinates() uses it for its
// limit too.
std::string seconds(double s) { return std::to_string(int64_t(s)); }
std::string coordinates() { return ", coordinates within " + seconds(kMaxCoordinate) + " of 0"; }

std::string joinedHostNames() {
    std::string all;
    for (auto& n : hostCallbackNames()) all += (all.empty() ? "" : ", ") + std::string(n.script);
    return all;
}

}  // namespace

ScriptLine parseScriptLine(std::string_view text, int line) {
    ScriptLine out;
    // A '#' cuts the line wherever it stands, so the file name of a dump or screenshot cannot
    // contain one.
    if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    text = trim(text);
    auto words = splitWords(text);
    if (words.empty()) return out;
    // Set before any check, so a line that fails counts as not empty. Its command may be half
    // filled and is of use only when error is "".
    out.empty = false;
    ScriptCommand& c = out.command;
    c.line = line;

    using K = ScriptCommand::Kind;
    const std::string_view verb = words[0];
    const size_t args = words.size() - 1;
    auto fail = [&](const std::string& why) {
        out.error = why;
        return out;
    };
    auto wants = [&](const std::string& form) { return fail(quoteInput(text) + ": expected " + form); };
    // Reads words[at] and words[at + 1] without a bounds check, so callers test the word count
    // first and rely on || to stop there. p is written only when both numbers are in range.
    auto point = [&](size_t at, engine::Vec2& p) {
        double x = 0, y = 0;
        if (!number(words[at], x) || !number(words[at + 1], y)) return false;
        if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) return false;
        p = {float(x), float(y)};
        return true;
    };

    if (verb == "wait") {
        c.kind = K::Wait;
        if (args != 1 || !number(words[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxRunSeconds)
            return wants("wait S (seconds from 0 to " + seconds(kMaxRunSeconds) + ")");
    } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
        c.kind = verb == "tap" ? K::Tap : verb == "down" ? K::Down : verb == "move" ? K::Move : K::Up;
        if (args != 2 || !point(1, c.from)) return wants(std::string(verb) + " X Y" + coordinates());
    } else if (verb == "drag") {
        c.kind = K::Drag;
        const std::string form = "drag X1 Y1 X2 Y2 S [N] (S seconds from 0 to " + seconds(kMaxRunSeconds) +
                                 ", N moves from 1 to " + std::to_string(kMaxDragMoves) + coordinates() + ")";
        if ((args != 5 && args != 6) || !point(1, c.from) || !point(3, c.to) || !number(words[5], c.seconds) ||
            c.seconds < 0 || c.seconds > kMaxRunSeconds)
            return wants(form);
        // Without N, moves stays 0, which stands for one move a frame. An explicit 0 is refused,
        // so a script cannot write that value itself.
        if (args == 6 && (!wholeNumber(words[6], c.moves) || c.moves < 1 || c.moves > kMaxDragMoves)) return wants(form);
    } else if (verb == "key") {
        c.kind = K::KeyBack;
        if (args != 1 || words[1] != "back") return wants("key back");
    } else if (verb == "host") {
        c.kind = K::Host;
        // An empty native name means that the callback is unknown. The command keeps the script's
        // own name for it, not the native one.
        if (args != 1 || nativeCallbackName(words[1]).empty())
            return wants("host NAME, NAME one of " + joinedHostNames());
        c.text = std::string(words[1]);
    } else if (verb == "clock") {
        c.kind = K::Clock;
        // The sign is required, so "clock 5" fails. "clock +-5" gets past the sign test and parses
        // as -5, which the check below zero then refuses.
        if (args != 1 || words[1].front() != '+' || !number(words[1], c.seconds) || c.seconds < 0 ||
            c.seconds > kMaxClockStep)
            return wants("clock +S (seconds to move the wall clock on, up to " + seconds(kMaxClockStep) + ")");
    } else if (verb == "dump" || verb == "screenshot") {
        c.kind = verb == "dump" ? K::Dump : K::Screenshot;
        // The rest of the line is the file name, so names may hold spaces.
        if (args == 0) return wants(std::string(verb) + " FILE");
        // text is trimmed and begins with the verb, so the remainder is the name: "dump my
        // scene.json" gives "my  scene.json" with both inner spaces kept. It is copied because
        // text only views the caller's line.
        c.text = std::string(trim(text.substr(verb.size())));
    } else {
        return fail("unknown command " + quoteInput(verb) +
                    " (wait, tap, down, move, up, drag, key, host, clock, dump, screenshot)");
    }
    return out;
}

Script parseScript(std::istream& in, const std::string& name) {
    Script script;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines count too, so the numbers in errors match the script as an
        // editor shows it.
        ++line;
        ScriptLine parsed = parseScriptLine(text, line);
        if (!parsed.error.empty()) {
            script.error = name + ":" + std::to_string(line) + ": " + parsed.error;
            // Empties the list so that a caller cannot play the part before the bad line.
            script.commands.clear();
            return script;
        }
        if (!parsed.empty) script.commands.push_back(std::move(parsed.command));
    }
    return script;
}

std::string scriptName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

Script readScript(const std::string& path, std::istream& in) {
    // Only "-" reads from in; for any other path the stream is left untouched.
    if (path == "-") return parseScript(in, scriptName(path));
    std::ifstream file(path);
    if (!file) {
        Script unread;
        unread.error = "cannot read the script '" + path + "'";
        return unread;
    }
    return parseScript(file, scriptName(path));
}

}  // namespace host
