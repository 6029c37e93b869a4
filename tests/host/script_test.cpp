/*
 * Tests the script parser by itself, with no engine run behind it. parseScriptLine turns one line
 * and its number into an empty mark, an error text or a command, and parseScript does so for a
 * whole stream and puts the source name in front of the first error. Tables of good and bad lines
 * fix the grammar, the limits and the wording a user sees. The same Kind values, seconds, points
 * and text are what the host later executes, so a change in meaning here changes how scripts play.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/script.h"

using host::parseScriptLine;
using Kind = host::ScriptCommand::Kind;

TEST(ScriptLine, BlankAndCommentLinesAreEmpty) {
    // A lone carriage return counts as blank, so empty lines in files with CRLF endings are
    // accepted.
    for (const char* text : {"", "   ", "# a comment", "  \t# indented comment", "\r"}) {
        auto l = parseScriptLine(text, 1);
        EXPECT_TRUE(l.empty) << text;
        EXPECT_EQ(l.error, "") << text;
    }
}

TEST(ScriptLine, EachCommandParses) {
    auto l = parseScriptLine("wait 1.5  # then tap", 3);
    ASSERT_EQ(l.error, "");
    EXPECT_EQ(l.command.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(l.command.seconds, 1.5);
    // The caller's line number travels with the command so that a failure while running can still
    // name its line.
    EXPECT_EQ(l.command.line, 3);

    l = parseScriptLine("tap 320 568", 1);
    EXPECT_EQ(l.command.kind, Kind::Tap);
    EXPECT_EQ(l.command.from, engine::Vec2(320, 568));

    l = parseScriptLine("drag 10 20 30.5 -40 0.25", 1);
    ASSERT_EQ(l.error, "");
    EXPECT_EQ(l.command.kind, Kind::Drag);
    EXPECT_EQ(l.command.from, engine::Vec2(10, 20));
    EXPECT_EQ(l.command.to, engine::Vec2(30.5f, -40));
    EXPECT_DOUBLE_EQ(l.command.seconds, 0.25);
    // Zero means no count was given, which leaves the spacing to whatever plays the drag. A
    // written count of 0 is an error, so the two cannot be confused.
    EXPECT_EQ(l.command.moves, 0);
    EXPECT_EQ(parseScriptLine("drag 0 0 1 1 1 7", 1).command.moves, 7);

    EXPECT_EQ(parseScriptLine("key back", 1).command.kind, Kind::KeyBack);
    l = parseScriptLine("host reward-failed", 1);
    EXPECT_EQ(l.command.kind, Kind::Host);
    EXPECT_EQ(l.command.text, "reward-failed");
    l = parseScriptLine("clock +3600", 1);
    EXPECT_EQ(l.command.kind, Kind::Clock);
    EXPECT_DOUBLE_EQ(l.command.seconds, 3600);
    l = parseScriptLine("dump /tmp/a scene.json", 1);
    EXPECT_EQ(l.command.kind, Kind::Dump);
    // The file name is the rest of the line, spaces included, and is not split into words.
    EXPECT_EQ(l.command.text, "/tmp/a scene.json");
    EXPECT_EQ(parseScriptLine("screenshot shot.png", 1).command.kind, Kind::Screenshot);
}

TEST(ScriptLine, BadLinesSayWhatWasExpected) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Commands are case-sensitive, numbers must be used up whole, and extra words are errors. A
    // comment is removed before the arguments are checked, so "screenshot   # no file" lacks its
    // file. For the clock, the plus sign is required and "+-5" does not slip through as a negative
    // step.
    const Case cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait S"},
        {"wait -1", "wait S"},
        {"wait 1s", "wait S"},
        {"wait 1 2", "wait S"},
        {"wait inf", "wait S"},
        {"tap 1", "tap X Y"},
        {"tap 1 2 3", "tap X Y"},
        {"tap x 2", "tap X Y"},
        {"down 1", "down X Y"},
        {"move", "move X Y"},
        {"up 1 y", "up X Y"},
        {"drag 0 0 1 1", "drag X1 Y1 X2 Y2 S"},
        {"drag 0 0 1 1 -1", "drag X1 Y1 X2 Y2 S"},
        {"drag 0 0 1 1 1 0", "drag X1 Y1 X2 Y2 S"},
        {"drag 0 0 1 1 1 2.5", "drag X1 Y1 X2 Y2 S"},
        {"drag 0 0 1 1 1 2 3", "drag X1 Y1 X2 Y2 S"},
        {"key", "key back"},
        {"key home", "key back"},
        {"host", "host NAME"},
        {"host reward", "reward-success"},
        {"host volume-on extra", "host NAME"},
        {"clock 5", "clock +S"},
        {"clock +", "clock +S"},
        {"clock +-5", "clock +S"},
        {"dump", "dump FILE"},
        {"screenshot   # no file", "screenshot FILE"},
    };
    for (const auto& c : cases) {
        auto l = parseScriptLine(c.text, 1);
        // A bad line must not be marked empty, or a caller that skips empty lines would pass over
        // the mistake.
        EXPECT_FALSE(l.empty) << c.text;
        EXPECT_NE(l.error.find(c.mentions), std::string::npos) << c.text << " -> " << l.error;
    }
}

// Durations, counts, clock steps and coordinates have a bound on each side: a
// slip cannot hang the run, grow it past memory or overflow the clock.
TEST(ScriptLine, NumbersAreBoundedOnEachSide) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The limits themselves are accepted: 3600 s, 100000 moves, a clock step of 3162240000, and
    // coordinates of 100000 either side of zero. One step beyond each is refused.
    const Case cases[] = {
        {"wait 3600", true},
        {"wait 3600.01", false},
        {"wait 1e12", false},
        {"wait 1e300", false},
        {"drag 0 0 100 100 3600", true},
        {"drag 0 0 100 100 1e12", false},
        {"drag 0 0 100 100 1 100000", true},
        {"drag 0 0 100 100 1 100001", false},
        {"drag 0 0 100 100 1 2147483647", false},
        {"clock +3162240000", true},
        {"clock +3162240001", false},
        {"clock +1e19", false},
        {"tap 100000 -100000", true},
        {"tap 100001 0", false},
        {"move 0 -1e30", false},
    };
    for (const auto& c : cases) {
        auto l = parseScriptLine(c.text, 1);
        EXPECT_EQ(l.error.empty(), c.ok) << c.text << " -> " << l.error;
    }
}

// A bad line is echoed cut to a readable length with control characters shown
// as escapes, however long or strange it is.
TEST(ScriptLine, ABadLineIsQuotedCutAndEscaped) {
    // The command word and its space add 4 characters to the 50000000 digits, which gives the
    // 50000004 in the message. The message states the full length although it quotes a small part.
    std::string huge = "tap " + std::string(50'000'000, '7');
    auto l = parseScriptLine(huge, 1);
    EXPECT_LT(l.error.size(), 400u);
    EXPECT_NE(l.error.find("50000004 characters"), std::string::npos) << l.error;

    auto odd = parseScriptLine("tap \x1b[2J 5", 1);
    // The escape byte appears as the four visible characters \x1B, and the raw byte must be
    // absent, since a terminal would act on it.
    EXPECT_NE(odd.error.find("'tap \\x1B[2J 5'"), std::string::npos) << odd.error;
    EXPECT_EQ(odd.error.find('\x1b'), std::string::npos);
}

TEST(Script, FirstBadLineIsNamedWithFileAndNumber) {
    std::istringstream in("wait 1\n\n# comment\ntap 1 2\ntapp 3 4\nwait 1\n");
    auto s = host::parseScript(in, "play.txt");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error.rfind("play.txt:5: ", 0), 0u) << s.error;
    // The valid lines before the bad one are dropped too, so a broken script cannot be played in
    // part.
    EXPECT_TRUE(s.commands.empty());
}

TEST(Script, GoodScriptKeepsCommandsWithTheirLines) {
    // Mixes line endings and leaves the last line without one; both tap and key must still parse.
    std::istringstream in("wait 1\n\n# comment\ntap 1 2\r\nkey back");
    auto s = host::parseScript(in, "play.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].kind, Kind::KeyBack);
}
