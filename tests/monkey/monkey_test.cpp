// Random input on every screen: seeded taps, drags and back keys, and on the
// second seed host callbacks too. The game must never crash, trip a sanitizer
// or be left without a running scene. MONKEY_EVENTS sets the events per run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/host_callbacks.h"
#include "engine/ui/widget.h"
#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"
#include "tests/support/players/haldi_players.h"
#include "tests/support/players/henna_players.h"
#include "tests/support/players/photo_players.h"
#include "tests/support/players/wedding_players.h"

namespace {

int eventsPerRun() {
    const char* env = std::getenv("MONKEY_EVENTS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 150;
}

struct Start {
    int route;
    const char* screen;
    uint32_t seed;
    bool hostCalls;
    const char* prelude = nullptr;  // where its player leaves the screen first (kPreludes)
};

// Later steps of a screen that random input alone seldom reaches: its player
// takes the screen there before the monkey starts.
struct Prelude {
    const char* name;
    int route;
    const char* screen;
    std::function<bool(GameDriver&)> play;
    // The screen the route builds when no route builds `screen` itself: the
    // player goes on from there again whenever the monkey is sent back.
    const char* routeScreen = nullptr;
    // A screen the player opens inside `screen` (a view of its own added to it).
    const char* inner = nullptr;
};
const Prelude kPreludes[] = {
    {"setho", 7, "WeddingScreen",
     [](GameDriver& d) { return wedding_play::playUpTo(d, 5) && wedding_play::openSetho(d); }},
    {"mangalsutra", 7, "WeddingScreen",
     [](GameDriver& d) { return wedding_play::playUpTo(d, 6) && wedding_play::openMangalsutra(d); }},
    {"hands", 11, "HMahendiScreen", [](GameDriver& d) { return playHennaChooser(d, 1); }, "HMahendiSelectionScreen"},
    {"feet", 12, "HMahendiScreen", [](GameDriver& d) { return playHennaChooser(d, 3); }, "HMahendiSelectionScreen"},
    // The photo taken: the crop view behind the photo shoot and the photo in its frame.
    {"crop", 8, "Photo_Shoot", [](GameDriver& d) { return photo_players::takePhoto(d) && photo_players::photoCropView(d); },
     nullptr, "Demo_1_View"},
    // The haldi's ceremony, on the same screen once the paste is made on the table.
    {"ceremony", 9, "HaldiScreen", playHaldiUpToCeremony, "HaldiScreen"},
    {"ceremony", 10, "HaldiScreen", playHaldiUpToCeremony, "HaldiScreen"},
    // The facial spa's later pages: the brows and drops, the cucumbers and the wiper, the hair band and the pads.
    {"page2", 16, "spa_View", [](GameDriver& d) { return facial_spa_play::playPages(d, 1); }},
    {"page5", 16, "spa_View", [](GameDriver& d) { return facial_spa_play::playPages(d, 4); }},
    {"page6", 16, "spa_View", [](GameDriver& d) { return facial_spa_play::playPages(d, 5); }},
};

// Every route that leads to a screen of its own (or to a variant of one).
const std::pair<int, const char*> kScreens[] = {
    {1, "Main_Scrren"},    {2, "LevelScreen"},       {4, "MakeupScreen"},
    {5, "DressupScreen"},  {6, "GDressupScreen"},    {7, "WeddingScreen"},
    {8, "Photo_Shoot"},    {9, "HaldiScreen"},       {10, "HaldiScreen"},
    {11, "HMahendiSelectionScreen"}, {12, "HMahendiSelectionScreen"}, {13, "HDecorationScreen"},
    {14, "LDecorationScreen"}, {15, "HairSpaScreen"}, {16, "spa_View"},
    {17, "KamerbandhScreen"},
};

std::vector<Start> starts() {
    std::vector<Start> out;
    for (auto [route, screen] : kScreens) {
        out.push_back({route, screen, 1, false});
        out.push_back({route, screen, 2, true});
    }
    for (const Prelude& p : kPreludes) out.push_back({p.route, p.screen, 3, true, p.name});
    return out;
}

// The screen classes a run reaches: the loading screen its route goes through,
// the screen the route builds, and the ones its prelude leads to or opens inside.
std::vector<std::string> reachedBy(const Start& start) {
    std::vector<std::string> out{"LoadingScreen", start.screen};
    for (const Prelude& p : kPreludes) {
        if (!start.prelude || start.prelude != std::string(p.name)) continue;
        if (p.routeScreen) out.push_back(p.routeScreen);
        if (p.inner) out.push_back(p.inner);
    }
    return out;
}

// Pictures some screens' drags start on and end on now and then, so that random
// drags also pick items up and drop them where they belong: the wedding's
// panel items and its drop spots, drawn only once used.
struct DragAims {
    std::vector<std::string> from, to;
};
const std::map<std::string, DragAims> kDragAims = {
    {"WeddingScreen",
     {{"WS_Panel_1.png", "WS_Panel_2.png", "WS_Panel_6.png"},
      {"WS_tool_use_1.png", "WS_tool_use_2.png", "WS_tool_use_6.png", "WS_tool_use_5.png"}}},
    // The facial spa: its tools, bowls, slices and pads onto the face, the brows, the eyes and the hair.
    {"spa_View",
     {{"Spa_penal_tool_1_1.png", "Spa_penal_tool_1_2.png", "Spa_penal_tool_1_3.png", "Spa_penal_tool_1_4.png",
       "Spa_penal_tool_1_6.png", "Spa_penal_tool_1_8.png", "Spa_penal_tool_1_9.png", "Spa_penal_tool_1_11.png",
       "use_tool_5.png", "use_tool_7.png", "Spa_cucumber_panel.png", "Spa_Eye_panel_Tool.png"},
      {"Spa_Face.png", "Water_Drops.png", "brow_left.png", "brow_right.png", "Spa_White_part.png", "spa_hair_1.png"}}},
};

// Centres, inside the visible area, of the running scene's sprites showing one of `pictures`, shown or not.
std::vector<engine::Vec2> centresOf(GameDriver& game, const std::vector<std::string>& pictures, engine::Size visible) {
    std::vector<engine::Vec2> out;
    engine::Rect screen{0, 0, visible.width, visible.height};
    for (engine::Node* n : game.find([&](engine::Node* n) {
             auto* s = dynamic_cast<engine::Sprite*>(n);
             return s && std::find(pictures.begin(), pictures.end(), s->pictureFile()) != pictures.end();
         })) {
        engine::Vec2 c = GameDriver::center(n);
        if (screen.contains(c)) out.push_back(c);
    }
    return out;
}

// Events spent on other screens before the monkey is sent back to its own.
constexpr int kAwayLimit = 10;

// Centres of the pictures and widgets that show, where a player's finger goes
// more often than anywhere else.
std::vector<engine::Vec2> targets(GameDriver& game, engine::Size visible) {
    std::vector<engine::Vec2> out;
    engine::Rect screen{0, 0, visible.width, visible.height};
    for (engine::Node* n : game.find([](engine::Node* n) {
             return n->visible() && (dynamic_cast<engine::Sprite*>(n) || dynamic_cast<engine::Widget*>(n));
         })) {
        engine::Vec2 c = GameDriver::center(n);
        if (screen.contains(c)) out.push_back(c);
    }
    return out;
}

class Monkey : public ::testing::TestWithParam<Start> {};

TEST_P(Monkey, SurvivesRandomInput) {
    const Start start = GetParam();
    game_testing::resetGameGlobals();
    GameDriver game({640, 1136}, start.seed);
    const Prelude* prelude = nullptr;
    for (const Prelude& p : kPreludes)
        if (start.prelude && start.prelude == std::string(p.name)) prelude = &p;
    const bool entered = prelude && prelude->routeScreen;
    auto goHome = [&] {
        game.engine().post([r = start.route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(r)); });
        if (entered) {
            game.frames(1);
            EXPECT_TRUE(prelude->play(game)) << prelude->name;
        }
    };
    game.frames(1);
    goHome();
    ASSERT_TRUE(game.runUntilScreen(start.screen)) << start.screen;
    if (prelude && !entered) {
        ASSERT_TRUE(prelude->play(game)) << prelude->name;
    }

    std::mt19937 rng(start.seed * 7919u + uint32_t(start.route));
    auto coord = [&](float max) { return std::uniform_real_distribution<float>(0, max)(rng); };
    const engine::Size visible = game.engine().view().visibleSize();
    const auto& callbacks = host::hostCallbackNames();
    const int events = eventsPerRun();
    int away = 0;
    // Screens that ran, and views named after their class in the running one.
    std::set<std::string> seen;
    for (auto& e : game.events("scene")) seen.insert(e.value("screen", ""));
    for (engine::Node* n : game.find([](engine::Node* n) { return !n->name().empty(); })) seen.insert(n->name());
    for (const std::string& screen : reachedBy(start)) EXPECT_TRUE(seen.count(screen)) << screen << " never ran";
    for (int i = 0; i < events; ++i) {
        int kind = int(rng() % 100);
        engine::Vec2 a{coord(visible.width), coord(visible.height)};
        if (rng() % 2) {
            auto aims = targets(game, visible);
            if (!aims.empty()) a = aims[rng() % aims.size()];
        }
        if (kind < 60) {
            game.tap(a);
        } else if (kind < 85) {
            engine::Vec2 b{coord(visible.width), coord(visible.height)};
            if (auto aims = kDragAims.find(start.screen); aims != kDragAims.end() && game.screen() == start.screen) {
                auto from = centresOf(game, aims->second.from, visible), to = centresOf(game, aims->second.to, visible);
                if (!from.empty() && rng() % 2) a = from[rng() % from.size()];
                if (!to.empty() && rng() % 2) b = to[rng() % to.size()];
            }
            game.drag(a, b, 2 + int(rng() % 12));
        } else if (kind < 86) {
            game.back();
        } else if (kind < 92 && start.hostCalls) {
            game.session().hostCallback(std::string(callbacks[rng() % callbacks.size()].script));
            game.frames(1);
        } else {
            game.frames(1 + int(rng() % 40));
        }
        ASSERT_NE(game.engine().scenes().running(), nullptr)
            << "no running scene after event " << i << " from " << start.screen << " seed " << start.seed;
        if (game.screen() == start.screen) {
            away = 0;
        } else if (++away >= kAwayLimit && game.screen() != "LoadingScreen") {
            goHome();
        }
    }
}

// Every screen class of the game (a pair of files in game/) is reached by a run
// above; a new screen, one with a createScene, must come with its own.
TEST(MonkeyCoverage, EveryScreenClassOfTheGameIsReached) {
    const char* const kScreenClasses[] = {
        "LoadingScreen",  "Main_Scrren",       "LevelScreen",       "spa_View",         "HairSpaScreen",
        "MakeupScreen",   "DressupScreen",     "GDressupScreen",    "HDecorationScreen", "LDecorationScreen",
        "KamerbandhScreen", "HMahendiSelectionScreen", "HMahendiScreen", "HaldiScreen", "WeddingScreen",
        "Photo_Shoot",    "Demo_1_View",
    };
    namespace fs = std::filesystem;
    std::map<std::string, fs::path> headers;
    std::set<std::string> withScene;
    const std::regex createScene(R"(static\s+engine::RefPtr<engine::Scene>\s+createScene\()");
    for (auto& f : fs::recursive_directory_iterator(fs::path(MARIGOLD_SOURCE_DIR) / "game")) {
        if (f.path().extension() != ".h") continue;
        headers[f.path().stem().string()] = f.path();
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        if (std::regex_search(text.str(), createScene)) withScene.insert(f.path().stem().string());
    }
    std::set<std::string> reached, listed(std::begin(kScreenClasses), std::end(kScreenClasses));
    for (const Start& s : starts())
        for (const std::string& screen : reachedBy(s)) reached.insert(screen);
    for (const std::string& screen : listed) {
        auto h = headers.find(screen);
        EXPECT_TRUE(h != headers.end() && fs::exists(fs::path(h->second).replace_extension(".cpp")))
            << screen << " has no pair of files in game/";
        EXPECT_TRUE(reached.count(screen)) << "no random-input run reaches " << screen;
    }
    for (const std::string& screen : withScene) EXPECT_TRUE(listed.count(screen)) << screen << " is a screen no run knows";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(starts()), [](const auto& info) {
    return std::string(info.param.screen) + "_" + std::to_string(info.param.route) +
           (info.param.prelude ? std::string("_") + info.param.prelude : "") + "_seed" +
           std::to_string(info.param.seed);
});

}  // namespace
