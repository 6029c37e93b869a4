// The built executable: exit codes and its error messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

// What one run of the program left behind. The code stays -1 if the program could not be launched
// or did not exit by itself, for instance when a signal ended it, so it can't be mistaken for a
// real exit code.
struct Result {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Runs the program through the shell and waits for it. The arguments go into the command line as
// they are, so callers put quotes round their paths and may add redirections.
Result runMarigold(const std::string& args) {
    std::string cmd = std::string("'") + MARIGOLD_EXE + "' " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The output is read to its end before this wait, as a child blocked on a full pipe would
    // never finish. The status is a wait status, from which the exit code has to be unpacked.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(Executable, MistypedOptionExitsWithTwo) {
    Result r = runMarigold("--headless --sedd 3");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--sedd"), std::string::npos) << r.output;
}

TEST(Executable, MistypedScriptLineExitsWithTwoNamingIt) {
    TempDir dir;
    std::ofstream(dir / "play.txt") << "wait 0.1\n\ntap 10\n";
    Result r = runMarigold("--headless --data-dir '" + (dir / "data") + "' --script '" + (dir / "play.txt") + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("play.txt:3:"), std::string::npos) << r.output;
}

TEST(Executable, ShortHeadlessRunSucceeds) {
    TempDir dir;
    // A script of "-" is read from standard input, and /dev/null makes it an empty one, so the
    // length of the run comes from the seconds option.
    Result r = runMarigold("--headless --seconds 0.1 --data-dir '" + (dir / "data") + "' --events '" +
                           (dir / "e.jsonl") + "' --script - < /dev/null");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "e.jsonl"));
}

// A path the run could not use stops it before it starts, with exit code 2 and
// a message naming the option and what is wrong.
TEST(Executable, PathsThatCannotBeUsedStopTheRunBeforeItStarts) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    std::filesystem::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The link leads to an ordinary file, so a refusal shows that the link itself is examined and
    // not what it points to.
    std::filesystem::create_symlink(dir / "file", dir / "link");
    std::ofstream(dir / "play.txt") << "wait 0.1\n";
    struct Case {
        std::string args, mentions;
    };
    // Each case holds one option with one unusable path, and the words that the message must
    // contain.
    std::vector<Case> cases = {
        {"--data-dir '" + (dir / "file") + "'", "is not a directory"},
        {"--script '" + (dir / "folder") + "'", "is a directory"},
        {"--script '" + (dir / "missing.txt") + "'", "does not exist"},
        {"--events '" + (dir / "folder") + "'", "is a directory"},
        {"--events '" + (dir / "nowhere/e.jsonl") + "'", "no directory"},
        {"--dump '" + (dir / "folder") + "'", "is a directory"},
        {"--dump '" + (dir / "pipe") + "'", "not a regular file"},
        {"--dump '" + (dir / "link") + "'", "not a regular file"},
        {"--dump /dev/null", "not a regular file"},
        {"--dump '" + (dir / "nowhere/d.json") + "'", "no directory"},
        {"--stats '" + (dir / "folder") + "'", "is a directory"},
    };
    if (::geteuid() != 0) {  // root may write anywhere
        std::filesystem::create_directories(dir / "locked");
        // Reading and entering are allowed but writing is not, so the directory exists and fails
        // on that one point.
        std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({"--data-dir '" + (dir / "locked") + "'", "cannot be written"});
        cases.push_back({"--dump '" + (dir / "locked/d.json") + "'", "cannot be written"});
    }
    for (const Case& c : cases) {
        std::string args = c.args;
        // rfind with position 0 tests for a prefix. The usable data directory and script are added
        // unless the case is about that very option, which leaves the case's path as the one
        // possible cause of failure.
        if (args.rfind("--data-dir", 0) != 0) args += " --data-dir '" + (dir / "data") + "'";
        if (args.rfind("--script", 0) != 0) args += " --script '" + (dir / "play.txt") + "'";
        Result r = runMarigold("--headless " + args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        // The text before the first space is the option's name, such as "--dump".
        EXPECT_NE(r.output.find(c.args.substr(0, c.args.find(' '))), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
    // Nothing stood in the way was replaced.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// The script's own dump and screenshot lines refuse special files the same way.
TEST(Executable, ADumpLineAtASpecialFileFailsAndLeavesItAlone) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::ofstream(dir / "play.txt") << "wait 0.1\ndump " << (dir / "pipe") << "\n";
    Result r = runMarigold("--headless --data-dir '" + (dir / "data") + "' --script '" + (dir / "play.txt") + "'");
    // Here the path is met inside the script, and the test asks for failure without fixing which
    // exit code it is.
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
}

TEST(Executable, StatsOptionWritesTheFigures) {
    TempDir dir;
    Result r = runMarigold("--headless --seconds 0.5 --data-dir '" + (dir / "data") + "' --stats '" +
                           (dir / "s.json") + "'");
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream in(dir / "s.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"screen\": \"LoadingScreen\""), std::string::npos) << text;
    // Half a second at 60 frames a second gives 30 frames.
    EXPECT_NE(text.find("\"frames\": 30"), std::string::npos) << text;
}
