// The command line: arguments (split at zero bytes) parse into options or one
// error naming what was wrong, and what parses lies within the host's bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/limits.h"
#include "desktop/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    host::ParsedOptions p = host::parseOptions(args);
    if (p.error.size() > 1000) __builtin_trap();
    if (p.ok()) {
        const host::Options& o = p.options;
        if (!(o.seconds >= 0 && o.seconds <= host::kMaxRunSeconds)) __builtin_trap();
        if (o.clock && (*o.clock < 0 || *o.clock > host::kLatestClock)) __builtin_trap();
        if (o.window.width < host::kMinWindowSide || o.window.width > host::kMaxWindowSide) __builtin_trap();
        if (o.window.height < host::kMinWindowSide || o.window.height > host::kMaxWindowSide) __builtin_trap();
    }
    return 0;
}
