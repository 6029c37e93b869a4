// Command-line options of the marigold executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/geometry.h"

namespace host {

struct Options {
    bool headless = false;
    bool help = false;
    engine::Size window{640, 1136};
    bool windowGiven = false;  // --window was given: the window has exactly that size
    std::string dataDir;   // "" = the per-user data folder (defaultDataDir)
    std::string assetDir;  // "" = defaultAssetDir
    std::optional<uint32_t> seed;
    std::optional<int64_t> clock;  // wall clock at start, seconds since 1970
    std::string script;            // "-" = standard input
    std::string events;
    std::string dump;
    std::string stats;     // per-screen frame figures as JSON, written when the run ends
    double seconds = 10;  // game time to run when there is no script
    std::string renderer = "null";
};

struct ParsedOptions {
    Options options;
    std::string error;  // "" when the arguments were fine
    bool ok() const { return error.empty(); }
};

// Takes the arguments after the program name; accepts "--name value" and "--name=value".
ParsedOptions parseOptions(const std::vector<std::string>& args);

// What keeps the paths of these options from being used, checked before a run
// starts: a data directory that is a file or cannot be written, a script that
// is a directory or cannot be read, an event log or dump that cannot be
// written. "" when every path is fine.
std::string checkPaths(const Options& options);

// The usage text printed by --help.
std::string usage();

// $XDG_DATA_HOME/marigold, else ~/.local/share/marigold, else ./marigold-data.
std::string defaultDataDir();
// The repository's assets/ when it is there, else assets/ next to the executable.
std::string defaultAssetDir();

}  // namespace host
