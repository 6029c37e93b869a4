// The key-value store: typed values, atomic flush, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/key_value_store.h"
#include "temp_files.h"

using namespace engine;
using testing_files::TempDir;

TEST(Store, RoundTripAcrossTwoStores) {
    TempDir dir;
    std::string path = dir.file("store.json");
    {
        KeyValueStore s(path);
        s.setBool("isMusicOn", true);
        s.setBool("off", false);
        s.setInt("CompleteLevel", 7);
        s.setInt("negative", -123456);
        s.setFloat("volume", 0.1f);
        s.setString("name", "Marigold \"vows\"\n");
        EXPECT_TRUE(s.flush());
    }
    KeyValueStore t(path);
    EXPECT_TRUE(t.getBool("isMusicOn"));
    EXPECT_FALSE(t.getBool("off"));
    EXPECT_TRUE(t.has("off"));
    EXPECT_EQ(t.getInt("CompleteLevel"), 7);
    EXPECT_EQ(t.getInt("negative"), -123456);
    EXPECT_EQ(t.getFloat("volume"), 0.1f);
    EXPECT_EQ(t.getString("name"), "Marigold \"vows\"\n");
}

TEST(Store, MissingKeysReadFalseAndZero) {
    KeyValueStore s;
    EXPECT_FALSE(s.getBool("nope"));
    EXPECT_EQ(s.getInt("nope"), 0);
    EXPECT_EQ(s.getFloat("nope"), 0.0f);
    EXPECT_EQ(s.getString("nope"), "");
    EXPECT_FALSE(s.has("nope"));
    EXPECT_EQ(s.getInt("nope", 5), 5);
}

TEST(Store, WritesWithoutFlushStayInMemory) {
    TempDir dir;
    std::string path = dir.file("store.json");
    KeyValueStore s(path);
    s.setInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(KeyValueStore(path).getInt("a"), 0);
    s.flush();
    EXPECT_EQ(KeyValueStore(path).getInt("a"), 1);
}

TEST(Store, ADamagedFileReadsAsEmpty) {
    const char* damaged[] = {
        "", "{", "not json at all", "[1, 2, 3]", "\"text\"", "{\"a\": {\"int\": 3}", "\xff\xfe\x00garbage",
    };
    for (const char* text : damaged) {
        TempDir dir;
        dir.write("store.json", std::string(text));
        KeyValueStore s(dir.file("store.json"));
        EXPECT_EQ(s.getInt("a"), 0) << text;
        // And it is written over whole on the next flush.
        s.setInt("a", 4);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(KeyValueStore(dir.file("store.json")).getInt("a"), 4) << text;
    }
}

TEST(Store, EntriesOfTheWrongShapeAreSkipped) {
    TempDir dir;
    dir.write("store.json", std::string(R"({"a": {"int": 3}, "b": 5, "c": {"int": "x"},
                                           "d": {"bool": true, "int": 1}, "e": {"float": 2}})"));
    KeyValueStore s(dir.file("store.json"));
    EXPECT_EQ(s.getInt("a"), 3);
    EXPECT_FALSE(s.has("b"));
    EXPECT_FALSE(s.has("c"));
    EXPECT_FALSE(s.has("d"));
    EXPECT_EQ(s.getFloat("e"), 2.0f);
}

TEST(Store, FlushReplacesTheFileInOneStep) {
    TempDir dir;
    std::string path = dir.file("store.json");
    KeyValueStore s(path);
    s.setInt("a", 1);
    s.flush();
    // A second name for the old file keeps the old contents: the new file came
    // in by rename, it was not written into the old one.
    std::filesystem::create_hard_link(path, dir.file("old.json"));
    s.setInt("a", 2);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(KeyValueStore(dir.file("old.json")).getInt("a"), 1);
    EXPECT_EQ(KeyValueStore(path).getInt("a"), 2);
    // And no temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.dir())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(Store, FlushThatCannotWriteKeepsTheValuesAndSaysSo) {
    TempDir dir;
    KeyValueStore s(dir.file("missing-folder/store.json"));
    s.setInt("a", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getInt("a"), 1);
}

TEST(Store, TextThatIsNotUtf8StillFlushes) {
    TempDir dir;
    KeyValueStore s(dir.file("store.json"));
    s.setString("bad", std::string("a\xff" "b"));
    s.setInt("n", 3);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(KeyValueStore(dir.file("store.json")).getInt("n"), 3);
}

TEST(Store, WritesAndFlushesAreReported) {
    KeyValueStore s;
    std::vector<std::string> seen;
    s.onWrite = [&](const std::string& key, const KeyValueStore::Value&) { seen.push_back(key); };
    s.onFlush = [&] { seen.push_back("flush"); };
    s.setBool("x", true);
    s.setInt("y", 1);
    s.flush();
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "flush"}));
}

TEST(Store, ATypeChangeReplacesTheValue) {
    KeyValueStore s;
    s.setInt("k", 0);
    s.setBool("k", true);
    EXPECT_TRUE(s.getBool("k"));
    EXPECT_EQ(s.getInt("k"), 1);
    s.setString("k", "x");
    EXPECT_FALSE(s.getBool("k"));
    EXPECT_EQ(s.getString("k"), "x");
}

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Progress in a damaged file is not thrown away: it is kept beside the fresh
// store, and a second damage keeps both earlier copies.
TEST(Store, ADamagedFileIsKeptAsideBeforeAFreshStoreIsWritten) {
    TempDir dir;
    const std::string path = dir.file("store.json");
    const std::string first = "{\"CompleteLevel\": {\"int\": 7}", second = "not json";
    dir.write("store.json", first);
    {
        KeyValueStore s(path);
        EXPECT_FALSE(s.has("CompleteLevel"));
        s.setInt("CompleteLevel", 2);
        EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(fileText(path + ".damaged"), first);
    EXPECT_EQ(KeyValueStore(path).getInt("CompleteLevel"), 2);

    dir.write("store.json", second);
    KeyValueStore(path).flush();
    EXPECT_EQ(fileText(path + ".damaged"), first);
    EXPECT_EQ(fileText(path + ".damaged.2"), second);
}

// Numbers past the range of their type read as the nearest value that fits,
// never as undefined behaviour.
TEST(Store, NumbersOutOfRangeReadAsTheNearestEnd) {
    struct Case {
        const char* entry;
        int asInt;
    };
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    for (Case c : {Case{R"({"float": 3e9})", most}, Case{R"({"float": -3e9})", least}, Case{R"({"float": 1e300})", most},
                   Case{R"({"float": -1e300})", least}, Case{R"({"int": 10000000000})", most},
                   Case{R"({"int": -10000000000})", least}, Case{R"({"int": 18446744073709551615})", most},
                   Case{R"({"float": 2147483520.0})", 2147483520}, Case{R"({"float": -7.9})", -7}}) {
        TempDir dir;
        dir.write("store.json", std::string("{\"v\": ") + c.entry + "}");
        KeyValueStore s(dir.file("store.json"));
        EXPECT_EQ(s.getInt("v"), c.asInt) << c.entry;
        EXPECT_TRUE(std::isfinite(s.getFloat("v"))) << c.entry;
    }
}

// A store path that is not a regular file reads as empty at once (a pipe does
// not hang the start) and is never written over; the game plays on.
TEST(Store, AStorePathThatIsNotARegularFileReadsAsEmptyAndStaysAsItIs) {
    for (bool pipe : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("store.json");
        if (pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        KeyValueStore s(path);
        s.setInt("a", 1);
        EXPECT_FALSE(s.flush()) << pipe;
        EXPECT_EQ(s.getInt("a"), 1);
        auto st = std::filesystem::symlink_status(path);
        EXPECT_EQ(std::filesystem::is_fifo(st), pipe);
        EXPECT_EQ(std::filesystem::is_directory(st), !pipe);
    }
}

// A store linked from elsewhere is read and written through its link.
TEST(Store, ALinkedStoreIsReadAndWrittenWhereItLeads) {
    TempDir dir;
    dir.write("elsewhere.json", std::string(R"({"a": {"int": 5}})"));
    const std::string path = dir.file("store.json");
    std::filesystem::create_symlink(dir.file("elsewhere.json"), path);
    KeyValueStore s(path);
    EXPECT_EQ(s.getInt("a"), 5);
    s.setInt("a", 6);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(KeyValueStore(dir.file("elsewhere.json")).getInt("a"), 6);
}

// A flush killed mid-write leaves store.json.tmp<pid>-<thread>; the next start
// removes those of processes that are gone, and nothing else.
TEST(Store, StaleTemporaryFilesOfDeadProcessesGoAtStart) {
    TempDir dir;
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a pid that is surely gone now
    const std::string dead = "store.json.tmp" + std::to_string(child) + "-42";
    const std::string alive = "store.json.tmp" + std::to_string(::getppid()) + "-42";
    const std::string other = "store.json.tmpnotours";
    for (const auto& n : {dead, alive, other}) dir.write(n, std::string("x"));
    KeyValueStore s(dir.file("store.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.file(dead)));
    EXPECT_TRUE(std::filesystem::exists(dir.file(alive)));
    EXPECT_TRUE(std::filesystem::exists(dir.file(other)));
}
