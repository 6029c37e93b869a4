// The marigold executable: parses the options and runs the game headless or,
// where this build has one, in a window.
#include <iostream>
#include <string>
#include <vector>

#include "desktop/headless_run.h"
#include "desktop/options.h"

#ifdef MARIGOLD_HAS_WINDOW
#include "desktop/window_host.h"
#endif

// Works through the options in stages: parse, help, path checks, run. Help comes before the path
// checks, so it prints even where the data directory is unusable, and nothing is created for it.
// Mistyped options and bad paths both exit with kExitUsage.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseOptions(args);
    if (!parsed.ok()) {
        std::cerr << "marigold: " << parsed.error << "\n";
        return host::kExitUsage;
    }
    const host::Options& options = parsed.options;
    if (options.help) {
        std::cout << host::usage();
        return host::kExitOk;
    }
    if (std::string problem = host::checkPaths(options); !problem.empty()) {
        std::cerr << "marigold: " << problem << "\n";
        return host::kExitUsage;
    }
    // The headless run gets its streams passed in, so a script named `-` reads standard input.
    if (options.headless) return host::runHeadless(options, std::cin, std::cerr);
#ifdef MARIGOLD_HAS_WINDOW
    return host::runWindow(options);
#else
    std::cerr << "marigold: this build has no window; run with --headless\n";
    return host::kExitFailed;
#endif
}
