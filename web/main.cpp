// The browser's start: the page calls main with its options once the first
// frame's assets are in place, and the browser runs the frames from then on.
//
//   --seed N       seeds the random source (default: the clock)
//   --hold-at F    frames stop after frame F (scripted runs go on from there)
#include <cstdlib>
#include <cstring>

#include "web/web_host.h"

int main(int argc, char** argv) {
    web::WebOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) options.seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        if (std::strcmp(argv[i], "--hold-at") == 0) options.holdAtFrame = std::strtoll(argv[i + 1], nullptr, 10);
    }
    return web::startGame(options) ? 0 : 1;
}
