/*
 * Turns command-line words into an Options value and checks the paths in it before a run.
 * parseOptions looks each valued option up in a table whose entries check and store the text, and
 * it stops at the first error. checkPaths is a separate step that touches the disk and may create
 * the data directory. Both report a problem as text, with an empty text meaning none. The default
 * directories come from the environment, the build or the executable's place.
 */
#include "desktop/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

#include <unistd.h>

#include "desktop/limits.h"
#include "desktop/quoted.h"
#include "engine/platform/file_system.h"

namespace host {

namespace {

// Accepts the text only if the whole of it is one number that fits T. from_chars stops at the
// first character it cannot use, so "12x" parses as 12 but fails the test against the end; a value
// too large for T sets an error code.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseWindow(const std::string& text, engine::Size& out) {
    // For "640x1136" the x is at index 3, which leaves "640" and "1136". A second x ends up in the
    // height and makes it fail to parse.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    // Reached only when both sides are good, so a bad value leaves the size as it was.
    out = {float(w), float(h)};
    return true;
}

// Each option that takes a value: how to store it, and what it wants when the value is bad.
struct ValueOption {
    std::string wants;
    std::function<bool(const std::string&, Options&)> set;
};

// Built on the first call and shared afterwards. Options without a value, such as --headless, are
// not in it and are handled in parseOptions itself.
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> table = {
        {"--window", {"WxH in pixels, each side from " + std::to_string(kMinWindowSide) + " to " +
                          std::to_string(kMaxWindowSide) + ", like 640x1136",
                      [](const std::string& v, Options& o) { return o.windowGiven = parseWindow(v, o.window); }}},
        {"--data-dir", {"a directory", [](const std::string& v, Options& o) { o.dataDir = v; return !v.empty(); }}},
        {"--assets", {"a directory", [](const std::string& v, Options& o) { o.assetDir = v; return !v.empty(); }}},
        {"--seed", {"a whole number from 0 to 4294967295",
                    [](const std::string& v, Options& o) {
                        uint32_t s = 0;
                        // The unsigned 32-bit type does the range check: "-1" and "4294967296"
                        // both fail to parse.
                        if (!parseNumber(v, s)) return false;
                        o.seed = s;
                        return true;
                    }}},
        {"--clock", {"seconds since 1970, a whole number from 0 to " + std::to_string(kLatestClock),
                     [](const std::string& v, Options& o) {
                         int64_t c = 0;
                         // The type is signed, so a negative number parses and has to be turned
                         // away here.
                         if (!parseNumber(v, c) || c < 0 || c > kLatestClock) return false;
                         o.clock = c;
                         return true;
                     }}},
        {"--script", {"a file name or -", [](const std::string& v, Options& o) { o.script = v; return !v.empty(); }}},
        {"--events", {"a file name", [](const std::string& v, Options& o) { o.events = v; return !v.empty(); }}},
        {"--dump", {"a file name", [](const std::string& v, Options& o) { o.dump = v; return !v.empty(); }}},
        {"--stats", {"a file name", [](const std::string& v, Options& o) { o.stats = v; return !v.empty(); }}},
        {"--seconds", {"a number of seconds from 0 to " + std::to_string(int(kMaxRunSeconds)),
                       [](const std::string& v, Options& o) {
                           double s = 0;
                           // from_chars also reads "inf" and "nan" as doubles. NaN would slip past
                           // both range comparisons, as each is false for it, so isfinite is
                           // needed.
                           if (!parseNumber(v, s) || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds) return false;
                           o.seconds = s;
                           return true;
                       }}},
        {"--renderer", {"null or gl",
                        [](const std::string& v, Options& o) {
                            o.renderer = v;
                            return v == "null" || v == "gl";
                        }}},
    };
    return table;
}

}  // namespace

// Reads the words from left to right; when an option is repeated, the later value replaces the
// earlier one. On an error the options read so far are still in the result, so the caller has to
// look at ok() first.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--headless") { out.options.headless = true; continue; }
        if (arg == "--help" || arg == "-h") { out.options.help = true; continue; }

        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--events=a=b" gives the value "a=b". The rfind call
        // with position 0 tests whether the word starts with two dashes.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto it = valueOptions().find(arg);
        if (it == valueOptions().end()) {
            // Quotes the word as typed, including any "=value" part already cut from `arg`.
            out.error = "unknown option " + quoteInput(args[i]) + " (see --help)";
            return out;
        }
        // An inline value skips the check below, so "--events=--dump" does name a file "--dump". A
        // single dash is let through as well, which "--script -" relies on.
        if (!inlineValue) {
            // "--events --dump x" means a forgotten value, not a file named "--dump".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                out.error = "option " + arg + " needs a value: " + it->second.wants;
                return out;
            }
            // Steps past the value so that the loop does not read it as an option.
            value = args[++i];
        }
        if (!it->second.set(value, out.options)) {
            out.error = "option " + arg + " wants " + it->second.wants + ", got " + quoteInput(value);
            return out;
        }
    }
    return out;
}

namespace {

namespace fs = std::filesystem;

// Making a file in a directory takes both write and search permission on it.
bool writableDirectory(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

// Creates the directory, with its parents, if it is missing, so that a first run works without any
// setup. The error-code overloads turn file system failures into text instead of exceptions.
std::string dataDirProblem(const std::string& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "is not a directory";
    if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec)) return "cannot be made: " + ec.message();
    // Checked last, because a directory that was already there may still be read-only.
    if (!writableDirectory(dir)) return "cannot be written";
    return "";
}

// Tests for a directory first, since one exists and may be readable but cannot serve as a script.
std::string scriptProblem(const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "is a directory";
    if (!fs::exists(file, ec)) return "does not exist";
    if (::access(file.c_str(), R_OK) != 0) return "cannot be read";
    return "";
}

// Output files: a regular file or a new name, in a directory that can be written.
std::string outputProblem(const std::string& file, bool replaced) {
    std::error_code ec;
    fs::path parent = fs::path(file).parent_path();
    // A bare name such as "out.json" has an empty parent, which stands for the working directory.
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, ec)) return "is in no directory that exists";
    if (fs::is_directory(file, ec)) return "is a directory";
    // The dump is replaced whole (written beside it, then renamed over it), so
    // only a plain file may stand there; the event log is written into as it is.
    if (replaced && !engine::FileSystem::unwritableReason(file).empty()) return "is not a regular file";
    // An existing file needs write permission of its own; a new name needs a parent directory that
    // lets it be created.
    if (fs::exists(file, ec) ? ::access(file.c_str(), W_OK) != 0 : !writableDirectory(parent)) return "cannot be written";
    return "";
}

}  // namespace

// Returns the first problem found, starting with the data directory, which is checked even when no
// option named it. Output options left empty are skipped, and a script of "-" has no path to
// check.
std::string checkPaths(const Options& o) {
    std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    if (std::string why = dataDirProblem(dataDir); !why.empty()) return "--data-dir " + quoteInput(dataDir) + " " + why;
    if (!o.script.empty() && o.script != "-")
        if (std::string why = scriptProblem(o.script); !why.empty()) return "--script " + quoteInput(o.script) + " " + why;
    if (!o.events.empty())
        if (std::string why = outputProblem(o.events, false); !why.empty()) return "--events " + quoteInput(o.events) + " " + why;
    if (!o.dump.empty())
        if (std::string why = outputProblem(o.dump, true); !why.empty()) return "--dump " + quoteInput(o.dump) + " " + why;
    if (!o.stats.empty())
        if (std::string why = outputProblem(o.stats, true); !why.empty()) return "--stats " + quoteInput(o.stats) + " " + why;
    return "";
}

// This text is written by hand and not built from the option table, so a new option or a changed
// default has to be entered here too.
std::string usage() {
    return "usage: marigold [options]\n"
           "  --headless            run without a window\n"
           "  --window WxH          window size in pixels (default 640x1136)\n"
           "  --data-dir DIR        writable directory (default $XDG_DATA_HOME/marigold)\n"
           "  --assets DIR          asset folder (default the repository's assets/)\n"
           "  --seed N              seeds the random source\n"
           "  --clock EPOCH         wall clock at start; advances with game time\n"
           "  --script FILE         input script, - for standard input\n"
           "  --events FILE         event log, one JSON object a line\n"
           "  --dump FILE           scene tree as JSON at the end\n"
           "  --stats FILE          per-screen frame figures as JSON at the end\n"
           "  --seconds S           game time to run without a script (default 10)\n"
           "  --renderer null|gl    renderer of a headless run (default null)\n"
           "Script lines: wait S | tap X Y | down X Y | move X Y | up X Y |\n"
           "  drag X1 Y1 X2 Y2 S [N] | key back | host NAME | clock +S |\n"
           "  dump FILE | screenshot FILE     (# starts a comment)\n";
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be "/marigold"
    // at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/marigold";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/marigold";
    // With neither variable set, the directory is relative to wherever the program was started.
    return "marigold-data";
}

std::string defaultAssetDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
#ifdef MARIGOLD_SOURCE_DIR
    // A build that knows its source tree uses the assets there as long as that folder still
    // exists, and otherwise falls through to the executable's own folder.
    fs::path source = fs::path(MARIGOLD_SOURCE_DIR) / "assets";
    if (fs::is_directory(source, ec)) return source.string();
#endif
    // An installed copy sits beside the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An executable at /opt/game/marigold gives /opt/game/assets. The folder's existence is not
    // checked here.
    if (!ec) return (exe.parent_path() / "assets").string();
    return "assets";
}

}  // namespace host
