// The whole game in one run, by touches alone: launch, the home screen, Play,
// the map's first icon, then Next on every level from the hair spa to the
// wedding, whose Next returns to the map. What the player chose on one level
// shows on the later ones. The run's touches are the demo script: the
// committed demo/whole_game.txt must be what this run sends, and played
// headless it must end as this run does.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/headless_run.h"
#include "desktop/script_writer.h"
#include "engine/platform/background_work.h"
#include "game/ceremonies/WeddingScreen.h"
#include "game/kit/LevelFrame.h"
#include "game/photo/Photo_Shoot.h"
#include "game/styling/Figures.h"
#include "tests/game/game_fixture.h"
#include "tests/host/headless_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"
#include "tests/support/players/haldi_players.h"
#include "tests/support/players/henna_players.h"
#include "tests/support/players/map_players.h"
#include "tests/support/players/photo_players.h"
#include "tests/support/players/styling_players.h"
#include "tests/support/players/wedding_players.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(MARIGOLD_SOURCE_DIR) / "demo" / "whole_game.txt";

// The demo's own first lines: what it is, how to watch it, how to write it again.
const char* const kDemoHeader =
    "# Marigold Vows, the whole game by touch: launch, Play, the fourteen levels\n"
    "# from the hair spa to the wedding, and Next back to the level map.\n"
    "#\n"
    "# In the window:  ./run.sh --script demo/whole_game.txt\n"
    "# Headless:       build/desktop/marigold --headless --script demo/whole_game.txt --events /tmp/events.jsonl\n"
    "# (add --data-dir \"$(mktemp -d)\" to keep it away from your own progress)\n"
    "#\n"
    "# Written by the whole-game test; after a change to the game, write it again with\n"
    "#   MARIGOLD_WRITE_DEMO=1 build/tests/whole_game_tests --gtest_filter='WholeGame.*'\n";

// Every screen of the chain after the launch's loading screen, in order.
const std::vector<std::string> kChain = {
    "Main_Scrren",       "LevelScreen",     "LoadingScreen", "HairSpaScreen",
    "LoadingScreen",     "spa_View",        "LoadingScreen", "HaldiScreen",
    "LoadingScreen",     "HaldiScreen",     "LoadingScreen", "HMahendiSelectionScreen",
    "HMahendiScreen",    "LoadingScreen",   "HDecorationScreen", "LoadingScreen",
    "HMahendiSelectionScreen", "HMahendiScreen", "LoadingScreen", "LDecorationScreen",
    "LoadingScreen",     "MakeupScreen",    "LoadingScreen", "KamerbandhScreen",
    "LoadingScreen",     "DressupScreen",   "LoadingScreen", "GDressupScreen",
    "LoadingScreen",     "Photo_Shoot",     "LoadingScreen", "WeddingScreen",
    "LoadingScreen",     "LevelScreen",
};

// What the player picks: the henna designs, then items by category (index 0 unused).
constexpr int kHandsDesign = 7, kFeetDesign = 3;
const std::vector<int> kHandsDecoration{0, 3, 5, 7, 9};
const std::vector<int> kFeetDecoration{0, 7, 3, 5};
const std::vector<int> kMakeup{0, 3, 5, 7, 9, 3, 7, 5, 9, 3, 5};
const std::vector<int> kBelt{0, 5, 3, 9};
// The bride's dress-up: new hair and lips, the rest as on make-up, and dress 5.
const std::vector<int> kDressup{0, 1, 5, 7, 9, 3, 9, 5, 9, 3, 5, 5};
const std::vector<int> kGroom{0, 3, 7};

std::vector<std::string> brideWears() {
    std::vector<std::string> out;
    for (int c = 1; c <= 11; ++c) out.push_back(brideItemPicture(c, kDressup[size_t(c)]));
    return out;
}
std::vector<std::string> groomWears() { return {groomItemPicture(1, kGroom[1]), groomItemPicture(2, kGroom[2])}; }

std::vector<std::string> pictures(const engine::Sprite* const* layers, int first, int last) {
    std::vector<std::string> out;
    for (int c = first; c <= last; ++c) out.push_back(layers[c] ? layers[c]->pictureFile() : "<none>");
    return out;
}

int completeLevel(const std::vector<nlohmann::json>& storeWrites) {
    int v = 0;
    for (auto& e : storeWrites)
        if (e.value("key", "") == "CompleteLevel") v = e.value("value", 0);
    return v;
}

std::vector<std::string> scenesOf(const std::vector<nlohmann::json>& sceneEvents) {
    std::vector<std::string> out;
    for (auto& e : sceneEvents) out.push_back(e.value("screen", ""));
    return out;
}

std::vector<std::string> missingAssets(const std::vector<nlohmann::json>& logs) {
    std::vector<std::string> out;
    for (auto& e : logs)
        if (e.value("tag", "") == "asset") out.push_back(e.value("text", ""));
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level of the chain: the screen the previous Next leads to (the map's icon,
// for the first) and how the player finishes it.
struct Level {
    int number;  // "CompleteLevel" is one more once it is done
    const char* screen;
    bool (*play)(GameDriver&);
};
const Level kLevels[] = {
    {1, "HairSpaScreen", playHairSpa},
    {2, "spa_View", playFacialSpa},
    {3, "HaldiScreen", playHaldi},
    {4, "HaldiScreen", playHaldi},
    {5, "HMahendiSelectionScreen", [](GameDriver& d) { return playHennaChooser(d, kHandsDesign) && playHenna(d); }},
    {6, "HDecorationScreen", [](GameDriver& d) { return playStyling(d, kHandsDecoration); }},
    {7, "HMahendiSelectionScreen", [](GameDriver& d) { return playHennaChooser(d, kFeetDesign) && playHenna(d); }},
    {8, "LDecorationScreen", [](GameDriver& d) { return playStyling(d, kFeetDecoration); }},
    {9, "MakeupScreen", [](GameDriver& d) { return playStyling(d, kMakeup); }},
    {10, "KamerbandhScreen", [](GameDriver& d) { return playStyling(d, kBelt); }},
    {11, "DressupScreen", [](GameDriver& d) { return playStyling(d, kDressup); }},
    {12, "GDressupScreen", [](GameDriver& d) { return playStyling(d, kGroom); }},
    {13, "Photo_Shoot", playPhotoShoot},
    {14, "WeddingScreen", playWedding},
};

class WholeGame : public ::testing::Test {
protected:
    // The globals go back to their first values before the game launches.
    WholeGame() : d((game_testing::resetGameGlobals(), engine::Size{640, 1136})) {}

    int completeLevel() { return ::completeLevel(d.events("store-write")); }

    template <class Screen>
    Screen* running() {
        return care_players::running<Screen>(d);
    }

    // Taps the running level's Next until the loading screen takes over (the
    // level may hold touches a moment after it finished), then waits for `screen`.
    bool next(const std::string& screen) {
        LevelFrame* level = running<LevelFrame>();
        if (!level || !level->nextButton || !level->nextButton->visible()) return false;
        for (int attempt = 0; attempt < 12 && d.screen() != "LoadingScreen"; ++attempt) {
            if (attempt > 0) d.run(0.25);
            d.tap(level->nextButton);
        }
        return d.runUntilScreen(screen, 6);
    }

    int shownCount(const std::string& picture) {
        return int(d.find([&](engine::Node* n) {
                        auto* s = dynamic_cast<engine::Sprite*>(n);
                        return s && s->visible() && s->pictureFile() == picture;
                    }).size());
    }

    // What the player sees of the earlier levels as a level opens: who the
    // haldi is for, the henna chosen on each limb, the couple as they were dressed.
    void expectEarlierChoices(int level) {
        if (level == 3) {
            EXPECT_NE(d.findPicture("HG_B_Character.png"), nullptr);
        }
        if (level == 4) {
            EXPECT_NE(d.findPicture("HG_G_Character.png"), nullptr);
        }
        if (level == 6) {
            EXPECT_EQ(shownCount("HMS_Red_" + std::to_string(kHandsDesign) + ".png"), 2);
        }
        if (level == 8) {
            EXPECT_EQ(shownCount("LMS_Red_" + std::to_string(kFeetDesign) + ".png"), 2);
        }
        if (auto* photo = running<Photo_Shoot>()) expectCouple(photo->brideLayers, photo->groomLayers);
        if (auto* wedding = running<WeddingScreen>()) expectCouple(wedding->brideLayers, wedding->groomLayers);
    }
    void expectCouple(const BrideLayers& bride, const GroomLayers& groom) {
        EXPECT_EQ(pictures(bride.data(), 1, 11), brideWears()) << d.screen();
        EXPECT_EQ(pictures(groom.data(), 1, 2), groomWears()) << d.screen();
    }

    GameDriver d;
};

TEST_F(WholeGame, FourteenLevelsByTouchFromLaunchBackToTheMap) {
    // Launch, the home screen's intro, Play, the map's first icon.
    ASSERT_TRUE(d.runUntilScreen("Main_Scrren", 5));
    d.run(2.5);
    d.tap(d.findPicture("MS_Play.png"));
    ASSERT_TRUE(playMapIcon(d, 1));
    EXPECT_EQ(completeLevel(), 1);

    // Every level to its end, and its Next to the following one.
    for (const Level& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.number) + ", " + l.screen);
        ASSERT_TRUE(l.number == 1 ? d.runUntilScreen(l.screen, 4) : next(l.screen));
        expectEarlierChoices(l.number);
        ASSERT_TRUE(l.play(d));
        EXPECT_EQ(completeLevel(), l.number + 1);
    }
    ASSERT_TRUE(next("LevelScreen"));

    std::vector<std::string> chain{"LoadingScreen"};
    chain.insert(chain.end(), kChain.begin(), kChain.end());
    EXPECT_EQ(scenesOf(d.events("scene")), chain);
    EXPECT_EQ(missingAssets(d.events("log")), std::vector<std::string>{});
    d.engine().background().waitIdle();  // the photos are written off the frame
    EXPECT_TRUE(fs::is_regular_file(d.dataDir() / "Saved_Image.png"));
    EXPECT_TRUE(fs::is_regular_file(d.dataDir() / "Crop_Photo.png"));

    // The run's touches, as the demo script.
    d.run(1.0);  // the map's glide, for the watcher
    std::string error;
    const std::string script = kDemoHeader + host::writeScript(d.sent(), 0, d.engine().frame(), error);
    ASSERT_EQ(error, "");
    if (const char* write = std::getenv("MARIGOLD_WRITE_DEMO"); write && std::string(write) == "1") {
        fs::create_directories(kDemo.parent_path());
        std::ofstream(kDemo, std::ios::binary) << script;
    }
    EXPECT_TRUE(readFile(kDemo) == script)
        << kDemo << " is not what this run sends: write it again with MARIGOLD_WRITE_DEMO=1 (see its first lines)";
}

// The committed demo played by the headless host, the way the README shows:
// the same chain of screens to the map, every level done, both photos, no asset missing.
TEST(WholeGameScript, PlayedHeadlessEndsOnTheMapWithEveryLevelDone) {
    game_testing::resetGameGlobals();
    const fs::path dir = fs::temp_directory_path() / ("marigold-whole-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    host::Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.events = (dir / "events.jsonl").string();
    o.script = kDemo.string();
    o.seed = 1;
    o.clock = 1'700'000'000;
    std::istringstream none;
    std::ostringstream err;
    ASSERT_EQ(host::runHeadless(o, none, err), host::kExitOk) << err.str();

    std::vector<nlohmann::json> scenes, writes, logs;
    for (const nlohmann::json& e : readEvents(o.events)) {
        std::string type = e.value("type", "");
        if (type == "scene") scenes.push_back(e);
        if (type == "store-write") writes.push_back(e);
        if (type == "log") logs.push_back(e);
    }
    std::vector<std::string> chain{"LoadingScreen"};
    chain.insert(chain.end(), kChain.begin(), kChain.end());
    EXPECT_EQ(scenesOf(scenes), chain);
    EXPECT_EQ(completeLevel(writes), 15);
    EXPECT_EQ(missingAssets(logs), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "Saved_Image.png"));
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "Crop_Photo.png"));
    fs::remove_all(dir);
}

}  // namespace
