#include <gtest/gtest.h>

#include "desktop/host_services.h"
#include "desktop/limits.h"
#include "desktop/options.h"

using host::parseOptions;

TEST(Options, DefaultsWithNoArguments) {
    auto p = parseOptions({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.window, engine::Size(640, 1136));
    // Seed and clock test false until they are given, so a caller can tell that no value was asked
    // for.
    EXPECT_FALSE(p.options.seed);
    EXPECT_FALSE(p.options.clock);
    EXPECT_EQ(p.options.renderer, "null");
    EXPECT_DOUBLE_EQ(p.options.seconds, 10);
}

TEST(Options, EveryOptionInBothSpellings) {
    // The list mixes "--name value" with "--name=value". A lone "-" counts as a value for --script
    // although it begins with a dash, and 4294967295 is the largest seed that fits 32 bits.
    auto p = parseOptions({"--headless", "--window", "1080x1920", "--data-dir=/tmp/d", "--assets", "/a", "--seed",
                           "4294967295", "--clock=1700000000", "--script", "-", "--events", "e.jsonl", "--dump=d.json",
                           "--seconds", "2.5", "--renderer=gl", "--stats", "s.json"});
    ASSERT_TRUE(p.ok()) << p.error;
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.window, engine::Size(1080, 1920));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.clock, 1700000000);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.events, "e.jsonl");
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.renderer, "gl");
    EXPECT_EQ(o.stats, "s.json");
}

TEST(Options, MistakesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Numbers must be used up whole, so "12abc" and "640x" fail. A word that looks like an option
    // is not taken as a value: "--events --dump x" complains about --events and does not write to
    // a file called "--dump". An empty value after "=" is refused too.
    const Case cases[] = {
        {{"--headles"}, "--headles"},
        {{"-x"}, "-x"},
        {{"--window", "640"}, "--window"},
        {{"--window", "640x"}, "--window"},
        {{"--window", "0x1136"}, "--window"},
        {{"--window", "-640x1136"}, "--window"},
        {{"--window"}, "needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--clock", "1.5"}, "--clock"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--renderer", "vulkan"}, "null or gl"},
        {{"--events", "--dump", "x"}, "--events needs a value"},
        {{"--data-dir="}, "--data-dir"},
    };
    for (const auto& c : cases) {
        auto p = parseOptions(c.args);
        EXPECT_FALSE(p.ok()) << c.args[0];
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    }
}

TEST(Options, DataDirFollowsXdg) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(host::defaultDataDir(), "/tmp/xdg/marigold");
    // An empty XDG_DATA_HOME counts as unset, so the directory falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(host::defaultDataDir(), std::string(home) + "/.local/share/marigold");
    }
    // Unset and empty are different states, so a variable that was absent is removed again and not
    // left as an empty string.
    if (saved) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// Every number the host reads has a bound on each side; the message names the
// option and the value it got.
TEST(Options, NumbersAreBoundedOnEachSide) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // Both limits are themselves accepted: 3600 s passes and 3600.5 fails, 64 pixels pass and 63
    // fail. "1e400" is beyond what a double can hold and must be refused like other values that
    // are too large.
    const Case cases[] = {
        {{"--seconds", "3600"}, true},       {{"--seconds", "3600.5"}, false},
        {{"--seconds", "1e12"}, false},      {{"--seconds", "1e300"}, false},
        {{"--seconds", "1e400"}, false},     {{"--clock", "0"}, true},
        {{"--clock", "-1"}, false},          {{"--clock", "253402300799"}, true},
        {{"--clock", "253402300800"}, false}, {{"--clock", "9223372036854775807"}, false},
        {{"--window", "64x64"}, true},       {{"--window", "63x1136"}, false},
        {{"--window", "4096x4096"}, true},   {{"--window", "4097x1136"}, false},
        {{"--window", "1x100000"}, false},   {{"--window", "16384x16384"}, false},
    };
    for (const auto& c : cases) {
        auto p = parseOptions(c.args);
        EXPECT_EQ(p.ok(), c.ok) << c.args[0] << " " << c.args[1] << ": " << p.error;
        if (!c.ok) {
            EXPECT_NE(p.error.find(c.args[0]), std::string::npos) << p.error;
            EXPECT_NE(p.error.find("'" + c.args[1] + "'"), std::string::npos) << p.error;
        }
    }
}

// The wall clock stays within its range whatever start and steps it is given:
// the latest start a run accepts plus the largest steps a script accepts.
TEST(HostClock, StaysWithinItsRangeFromTheLatestStartOn) {
    host::HostServices services(host::kLatestClock);
    // The lambda reads this variable by reference, so it has to outlive the calls on services.
    double gameTime = 1e9;
    services.attach(nullptr, [&] { return gameTime; });
    // A thousand of the largest steps, on top of a start already at the limit, must leave the
    // clock at kLatestClock without wrapping round.
    for (int i = 0; i < 1000; ++i) services.advanceClock(host::kMaxClockStep);
    EXPECT_EQ(services.now(), host::kLatestClock);
    host::HostServices early(0);
    early.attach(nullptr, [] { return 0.0; });
    early.advanceClock(90);
    // Away from the limit the sum is exact: start 0, game time 0 and a step of 90 give 90.
    EXPECT_EQ(early.now(), 90);
}
