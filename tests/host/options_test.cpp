#include <gtest/gtest.h>

#include "desktop/options.h"

using host::parseOptions;

TEST(Options, DefaultsWithNoArguments) {
    auto p = parseOptions({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.window, engine::Size(640, 1136));
    EXPECT_FALSE(p.options.seed);
    EXPECT_FALSE(p.options.clock);
    EXPECT_EQ(p.options.renderer, "null");
    EXPECT_DOUBLE_EQ(p.options.seconds, 10);
}

TEST(Options, EveryOptionInBothSpellings) {
    auto p = parseOptions({"--headless", "--window", "1080x1920", "--data-dir=/tmp/d", "--assets", "/a", "--seed",
                           "4294967295", "--clock=1700000000", "--script", "-", "--events", "e.jsonl", "--dump=d.json",
                           "--seconds", "2.5", "--renderer=gl"});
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
}

TEST(Options, MistakesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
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
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(host::defaultDataDir(), "/tmp/xdg/marigold");
    setenv("XDG_DATA_HOME", "", 1);
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(host::defaultDataDir(), std::string(home) + "/.local/share/marigold");
    }
    if (saved) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
