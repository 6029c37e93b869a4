// Suites that need a display, EGL or an audio device skip on a machine without
// one, for a developer running ctest by hand. test.sh sets
// MARIGOLD_REQUIRE_ALL=1: there a missing device fails the test instead of
// letting the suite drop out unseen.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace marigold_testing {
inline bool requireAll() {
    const char* v = std::getenv("MARIGOLD_REQUIRE_ALL");
    return v && *v && std::string(v) != "0";
}
}  // namespace marigold_testing

// Skips with `why`, or fails with it when every suite is required.
#define MARIGOLD_SKIP(why)                                                             \
    do {                                                                               \
        if (::marigold_testing::requireAll()) {                                        \
            FAIL() << "MARIGOLD_REQUIRE_ALL is set and this test cannot run: " << (why); \
        } else {                                                                       \
            GTEST_SKIP() << (why);                                                     \
        }                                                                              \
    } while (0)
