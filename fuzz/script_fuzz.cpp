// Headless scripts: any text parses into commands or one error, and every
// command it accepts lies within the host's bounds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "desktop/limits.h"
#include "desktop/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    host::Script script = host::parseScript(in, "fuzz.txt");
    if (!script.ok() && !script.commands.empty()) __builtin_trap();
    if (script.error.size() > 1000) __builtin_trap();  // messages stay readable
    for (const auto& c : script.commands) {
        if (!(c.seconds >= 0) || c.seconds > host::kMaxClockStep) __builtin_trap();
        if (c.moves < 0 || c.moves > host::kMaxDragMoves) __builtin_trap();
        for (float v : {c.from.x, c.from.y, c.to.x, c.to.y})
            if (!(v >= -host::kMaxCoordinate && v <= host::kMaxCoordinate)) __builtin_trap();
    }
    return 0;
}
