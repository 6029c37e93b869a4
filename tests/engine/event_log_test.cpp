// The event log: one JSON object per line, time and type first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/event_log.h"
#include "temp_files.h"

using engine::EventLog;

// Records two events at times set by hand, then checks them in memory and as lines of the file.
TEST(EventLog, LinesStartWithTimeAndTypeAndKeepEverythingInMemory) {
    testing_files::TempDir dir;
    double now = 1.0 / 3;
    {
        // The log is destroyed at the end of this scope, before the file is read back.
        EventLog log;
        ASSERT_TRUE(log.open(dir.file("events.jsonl")));
        log.setTimeSource([&] { return now; });
        // The type given among the fields loses to the first argument.
        log.record("sound", {{"file", "a\xff.mp3"}, {"id", 3}, {"type", "ignored"}});
        now = 2;
        log.record("flush");
        ASSERT_EQ(log.events().size(), 2u);
        EXPECT_EQ(log.events()[0]["type"], "sound");
        // A third is rounded to six decimals in memory as well as in the file.
        EXPECT_EQ(log.events()[0]["t"], 0.333333);
        EXPECT_EQ(log.events()[1]["t"], 2.0);
    }
    std::ifstream in(dir.file("events.jsonl"));
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The byte that is not UTF-8 became U+FFFD.
    EXPECT_EQ(first, "{\"t\":0.333333,\"type\":\"sound\",\"file\":\"a\xEF\xBF\xBD.mp3\",\"id\":3}");
    EXPECT_EQ(second, R"({"t":2.0,"type":"flush"})");
}
