// Work that must not hold up a frame: jobs on the worker in order, their
// completions on the main thread in a later frame; a canvas saved in the
// background; a picture put in the texture cache; paths joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/background_work.h"
#include "engine/platform/engine.h"
#include "engine/render/image_io.h"
#include "engine/render/render_canvas.h"
#include "temp_files.h"
#include "tests/support/full_disk.h"

using namespace engine;
using testing_files::solidImage;
using testing_files::TempDir;

namespace {

// Checks work handed to an engine's background worker, and the texture and path helpers used
// beside it. The engine tests share a pattern: waitIdle() lets the worker finish its jobs, then
// step() runs the completions on the main thread, so an outcome is checked after both. Each of
// them has its own temporary folder, declared before the engine so that it is destroyed after it.
// The store file name is left empty, and folder listings are compared in full, so a stray file
// would fail them.
EngineConfig configIn(const std::string& writableDir) {
    EngineConfig c;
    c.writableDir = writableDir;
    c.storeFile = "";
    return c;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// With the error code overload a folder that cannot be opened gives an empty list instead of
// throwing. The order of the names is unspecified, so sort before comparing more than one.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& f : std::filesystem::directory_iterator(dir, ec)) out.push_back(f.path().filename().string());
    return out;
}

}  // namespace

TEST(BackgroundWork, JobsRunOffTheMainThreadAndTheirCompletionsOnItInALaterFrame) {
    TempDir dir;
    Engine e(configIn(dir.dir()), nullptr, nullptr, nullptr);
    const auto mainThread = std::this_thread::get_id();
    // Holds the first job in its loop until the main thread has looked at the queue; without it
    // the worker could finish early and the counts below would vary. Atomic because both threads
    // use it.
    std::atomic<bool> go{false};
    std::atomic<bool> firstOnWorker{false};
    std::vector<std::string> told;
    bool toldOnMain = true;
    e.background().run(
        [&] {
            while (!go) std::this_thread::yield();
            firstOnWorker = std::this_thread::get_id() != mainThread;
            return true;
        },
        [&](bool r) {
            told.push_back(std::string("first ") + (r ? "true" : "false"));
            toldOnMain = toldOnMain && std::this_thread::get_id() == mainThread;
        });
    // A job that returns false is still a finished job: its completion runs and is given the
    // false.
    e.background().run([] { return false; }, [&](bool r) { told.push_back(std::string("second ") + (r ? "true" : "false")); });
    e.background().run([] { return true; });  // no completion wanted

    e.step(1.0f / 60);
    EXPECT_TRUE(told.empty());
    // The job now running counts as pending along with the two behind it.
    EXPECT_EQ(e.background().pending(), 3u);

    go = true;
    // Must come after go is set, or the first job would spin forever and this wait would not
    // return.
    e.background().waitIdle();
    // Pending counts jobs, not completions: it is already 0 while two completions still wait for a
    // step.
    EXPECT_EQ(e.background().pending(), 0u);
    EXPECT_TRUE(told.empty()) << "completions wait for the next frame";
    e.step(1.0f / 60);
    EXPECT_TRUE(firstOnWorker);
    EXPECT_TRUE(toldOnMain);
    EXPECT_EQ(told, (std::vector<std::string>{"first true", "second false"}));
}

TEST(BackgroundWork, AnEngineGoingAwayFinishesItsJobsAndDropsTheirCompletions) {
    TempDir dir;
    std::atomic<bool> ran{false};
    bool told = false;
    {
        Engine e(configIn(dir.dir()), nullptr, nullptr, nullptr);
        e.background().run(
            [&] {
                // Keeps the job busy long enough that the engine is normally being destroyed while
                // it runs, so the destructor has to wait for it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ran = true;
                return true;
            },
            [&](bool) { told = true; });
    }
    EXPECT_TRUE(ran);
    // No step() followed the job, and the destructor does not deliver the completion in its place.
    EXPECT_FALSE(told);
}

TEST(BackgroundSave, ACanvasIsWrittenAsAPngWhileTheFramesGoOn) {
    TempDir dir;
    Engine e(configIn(dir.dir()), nullptr, nullptr, nullptr);
    auto canvas = make<RenderCanvas>(30, 20);
    canvas->clear({0.8f, 0.4f, 0.2f, 1.0f});
    // Three states in one int: -1 for not told yet, then 0 or 1 from the bool.
    int told = -1;
    Image shown = canvas->saveToFileInBackground("photo.png", [&](bool saved) { told = saved; });
    EXPECT_EQ(told, -1) << "told during the call";
    EXPECT_EQ(shown.width, 30);
    EXPECT_EQ(shown.height, 20);
    EXPECT_TRUE(shown.premultiplied);

    e.background().waitIdle();
    e.step(1.0f / 60);
    EXPECT_EQ(told, 1);
    Image file = decodeImage(bytesOf(dir.file("photo.png")));
    ASSERT_EQ(file.width, 30);
    ASSERT_EQ(file.height, 20);
    // The clear colour times 255: 0.8 gives 204, 0.4 gives 102 and 0.2 gives 51. Alpha is 1, so
    // premultiplying changes none of them.
    EXPECT_EQ(file.rgba[0], 204);
    EXPECT_EQ(file.rgba[1], 102);
    EXPECT_EQ(file.rgba[2], 51);
    EXPECT_EQ(file.rgba[3], 255);
    EXPECT_EQ(filesIn(dir.dir()), std::vector<std::string>{"photo.png"});
}

// A failed write says so, keeps an older file whole and leaves no temporary file.
TEST(BackgroundSave, AFailedWriteIsToldAndLeavesTheOlderFileAsItWas) {
    struct Case {
        const char* name;
        bool throughAFile;  // the writable directory lies under a plain file: nothing can be made there
        bool fullDisk;
    };
    for (const Case c : {Case{"unwritable directory", true, false}, Case{"full disk", false, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Written in both cases, which is why the full disk case finds it in its listing too.
        dir.write("plain", std::string("not a folder"));
        std::string data = c.throughAFile ? dir.file("plain") + "/data" : dir.dir();
        Engine e(configIn(data), nullptr, nullptr, nullptr);
        std::vector<uint8_t> older = encodePng(solidImage(4, 4, 1, 2, 3));
        if (!c.throughAFile) dir.write("photo.png", older);

        auto canvas = make<RenderCanvas>(64, 64);
        canvas->clear({1, 1, 1, 1});
        int told = -1;
        {
            // The optional puts the limit in force for the full disk case alone. The wait has to
            // stay inside this scope, because the worker does the writing and could otherwise
            // start after the limit is gone.
            std::optional<FullDisk> full;
            if (c.fullDisk) full.emplace(32);  // less than any PNG
            canvas->saveToFileInBackground("photo.png", [&](bool saved) { told = saved; });
            e.background().waitIdle();
        }
        e.step(1.0f / 60);
        EXPECT_EQ(told, 0);
        if (c.throughAFile) {
            EXPECT_FALSE(std::filesystem::exists(data));
        } else {
            EXPECT_EQ(bytesOf(dir.file("photo.png")), older);
            std::vector<std::string> left = filesIn(dir.dir());
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, (std::vector<std::string>{"photo.png", "plain"}));
        }
    }
}

TEST(TextureCachePut, APictureShowsUnderItsFileNameUntilTheCacheIsEmptied) {
    TempDir dir;
    Engine e(configIn(dir.dir()), nullptr, nullptr, nullptr);
    const std::string path = dir.file("Crop.png");  // not written yet
    RefPtr<Texture> put = e.textures().put(path, solidImage(3, 2, 200, 100, 0, 128));
    RefPtr<Texture> got = e.textures().get(path);
    EXPECT_EQ(got, put);
    EXPECT_EQ(got->width(), 3);
    EXPECT_EQ(got->height(), 2);
    const Image& px = got->pixels();
    // 3 x 2 pixels at 4 bytes each.
    ASSERT_EQ(px.rgba.size(), 24u);
    EXPECT_TRUE(px.premultiplied);
    // 200 * 128 / 255 is about 100.4, stored as 100.
    EXPECT_EQ(px.rgba[0], 100);  // 200 at alpha 128
    EXPECT_EQ(px.rgba[3], 128);

    e.textures().clear();
    // The file was never written, so get() now gives a texture without a picture; it is not null,
    // as the call on it shows.
    EXPECT_TRUE(e.textures().get(path)->empty()) << "after emptying, the file itself is read";
}

TEST(TextureCachePrepare, APictureIsDecodedOnTheWorkerAndHandedOverInALaterFrame) {
    TempDir dir;
    Engine e(configIn(dir.dir()), nullptr, nullptr, nullptr);
    dir.write("Frame.png", encodePng(solidImage(5, 4, 200, 100, 0, 128)));
    dir.write("Close.png", encodePng(solidImage(2, 2, 9, 9, 9)));

    RefPtr<Texture> frame = e.textures().prepare("Frame.png", e.background());
    EXPECT_EQ(frame->width(), 5) << "the size is known at once";
    e.background().waitIdle();
    EXPECT_FALSE(frame->hasPixels()) << "handed over on the main thread only";
    e.step(1.0f / 60);
    ASSERT_TRUE(frame->hasPixels());
    EXPECT_EQ(frame->pixels().rgba[0], 100);  // premultiplied, as get() gives it
    EXPECT_EQ(frame, e.textures().get("Frame.png"));

    // Drawn before the worker is done: decoded where it is drawn, and not replaced later.
    RefPtr<Texture> close = e.textures().prepare("Close.png", e.background());
    ASSERT_FALSE(close->pixels().rgba.empty());
    // Read after pixels() has decoded the picture here. If the worker's copy were put in later,
    // the number would move on.
    uint32_t revision = close->revision;
    e.background().waitIdle();
    e.step(1.0f / 60);
    EXPECT_EQ(close->revision, revision);

    // Already in the cache, or missing: nothing for the worker.
    e.textures().prepare("Frame.png", e.background());
    e.textures().prepare("Missing.png", e.background());
    EXPECT_EQ(e.background().pending(), 0u);
}

TEST(JoinPath, OneSlashBetweenTheFolderAndTheName) {
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
    };
    // Slashes at the seam shrink to one, however many either side brings, while those inside the
    // name stay. The root folder keeps its slash, and an empty folder adds none, since that would
    // turn a relative name into an absolute one.
    const Case cases[] = {
        {"/data/user", "Saved_Image.png", "/data/user/Saved_Image.png"},
        {"/data/user/", "Saved_Image.png", "/data/user/Saved_Image.png"},
        {"/data/user//", "/Saved_Image.png", "/data/user/Saved_Image.png"},
        {"/", "Saved_Image.png", "/Saved_Image.png"},
        {"", "Saved_Image.png", "Saved_Image.png"},
        {"./", "a/b.png", "./a/b.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(joinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;

    FileSystem fs;
    TempDir dir;
    fs.setWritableDir(dir.file("data"));  // given without the closing slash
    EXPECT_EQ(fs.inWritableDir("Crop_Photo.png"), dir.file("data") + "/Crop_Photo.png");
}
