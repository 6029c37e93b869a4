// The per-screen frame figures of a headless run (--stats): what each screen
// entry holds, and that frames are counted for the screen running after them.
#include <fstream>

#include "tests/host/headless_fixture.h"

namespace {

class Stats : public HeadlessRunTest {
protected:
    json written() {
        std::string error;
        EXPECT_TRUE(run->session().writeStats(dir / "stats.json", error)) << error;
        std::ifstream in(dir / "stats.json");
        return json::parse(in);
    }
    static const json* screen(const json& doc, const std::string& name) {
        for (auto& s : doc["screens"])
            if (s["screen"] == name) return &s;
        return nullptr;
    }
};

}  // namespace

TEST_F(Stats, EachScreenHasItsFramesDrawCallsTimesAndUploads) {
    run->session().keepStats();
    run->stepFrames(30);  // the launch's loading screen
    showListeningScreen();
    run->stepFrames(9);
    json doc = written();
    EXPECT_EQ(doc["renderer"], "null");
    EXPECT_EQ(doc["window"], json::array({640, 1136}));
    EXPECT_EQ(doc["frames"], 40);
    EXPECT_GT(doc["peak_rss_mb"].get<double>(), 0);

    const json* loading = screen(doc, "LoadingScreen");
    const json* listening = screen(doc, "ListeningScreen");
    ASSERT_TRUE(loading && listening) << doc.dump(1);
    EXPECT_EQ((*loading)["visits"], 1);
    EXPECT_EQ((*loading)["frames"], 30);
    EXPECT_EQ((*listening)["visits"], 1);
    EXPECT_EQ((*listening)["frames"], 10);  // the step that entered it, and nine more
    EXPECT_GE((*loading)["draw_calls"]["max"].get<double>(), 1);
    EXPECT_EQ((*listening)["draw_calls"]["max"], 0);  // it shows nothing
    for (const json* s : {loading, listening}) {
        for (const char* times : {"frame_ms", "wall_ms"})
            for (const char* field : {"mean", "median", "p99", "max"})
                EXPECT_GE((*s)[times][field].get<double>(), 0) << times << " " << field;
        EXPECT_LE((*s)["frame_ms"]["median"].get<double>(), (*s)["frame_ms"]["max"].get<double>());
        for (const char* part : {"update", "draw_list", "submit"}) EXPECT_GE((*s)["parts_ms"][part].get<double>(), 0);
        EXPECT_GE((*s)["first_frame_ms"].get<double>(), 0);
        EXPECT_GE((*s)["first_frame_wall_ms"].get<double>(), 0);
        EXPECT_EQ((*s)["uploads"], 0);  // the null renderer uploads nothing
        EXPECT_EQ((*s)["upload_mb"], 0);
        EXPECT_GT((*s)["rss_mb"].get<double>(), 0);
    }
}

TEST_F(Stats, WithoutKeepingThemTheReportIsEmpty) {
    run->stepFrames(5);
    json doc = written();
    EXPECT_EQ(doc["frames"], 0);
    EXPECT_TRUE(doc["screens"].empty());
}
