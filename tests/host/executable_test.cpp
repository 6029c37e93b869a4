// The built executable: exit codes and its error messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "temp_dir.h"

namespace {

struct Result {
    int code = -1;
    std::string output;  // stdout and stderr
};

Result runMarigold(const std::string& args) {
    std::string cmd = std::string("'") + MARIGOLD_EXE + "' " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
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
    Result r = runMarigold("--headless --seconds 0.1 --data-dir '" + (dir / "data") + "' --events '" +
                           (dir / "e.jsonl") + "' --script - < /dev/null");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "e.jsonl"));
}
