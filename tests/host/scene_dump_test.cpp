/*
 * Checks the JSON that the dump command writes about the scene on show. Each test puts up a scene,
 * steps frames until it is in place, sends a dump line through the fixture and parses the file.
 * The first builds a small tree by hand and checks order, fields and draw numbers. The second
 * loads real screens and counts their pictures, and the third watches a button change while it is
 * held. Scripts look nodes up by these fields, so a renamed or dropped one breaks them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/LoadingScreen.h"
#include "headless_fixture.h"

TEST_F(HeadlessRunTest, DumpListsNodesInDrawingOrderWithTheirFields) {
    auto scene = engine::make<engine::Scene>();
    auto* layer = scene->addChild(engine::make<engine::Layer>());
    layer->setName("DumpScreen");
    // The children are added with local z 2, -1, 0 and 1, so insertion order differs from drawing
    // order and the dump has to sort them: back, lifted, the unnamed sprite, front.
    auto* front = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{255, 0, 0, 255}, engine::Size(10, 10)), 2);
    front->setName("front");
    auto* back = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{0, 255, 0, 255}, engine::Size(10, 10)), -1);
    back->setName("back");
    auto* lifted = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{0, 0, 255, 255}, engine::Size(10, 10)), 0);
    lifted->setName("lifted");
    lifted->setGlobalZ(5);  // drawn after everything of global z 0
    auto* sprite = layer->addChild(engine::make<engine::Sprite>("missing.png"), 1, 42);
    sprite->setPosition(100, 50);
    sprite->setScale(2, 3);
    sprite->setRotation(90);
    sprite->setOpacity(254);
    sprite->setColor({1, 2, 3});
    run->engine().scenes().replace(scene);
    // The replaced scene is stepped once before the dump, so that the dump shows it in place and
    // drawn.
    run->stepFrames(1);

    const std::string path = dir / "scene.json";
    ASSERT_TRUE(line("dump " + path)) << lastError;
    std::ifstream in(path);
    json doc = json::parse(in);
    EXPECT_EQ(doc["screen"], "DumpScreen");
    // Dumping does not advance the run, so the frame in the file still equals the engine's.
    EXPECT_EQ(doc["frame"], run->engine().frame());
    json root = doc["scene"];
    EXPECT_EQ(root["kind"], "scene");
    json screen = root["children"][0];
    EXPECT_EQ(screen["screen"], "DumpScreen");
    json kids = screen["children"];
    ASSERT_EQ(kids.size(), 4u);
    std::vector<std::string> order;
    for (auto& k : kids) order.push_back(k["name"]);
    // The sprite was given no name and appears as an empty string, which also shows the name field
    // is written when there is nothing in it.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "lifted", "", "front"}));

    json s = kids[2];
    // Only the presence of these fields is checked here; the values of some follow below.
    for (const char* field : {"kind", "name", "tag", "picture", "position", "anchor", "size", "scaleX", "scaleY",
                              "rotation", "opacity", "color", "visible", "localZ", "globalZ", "actions", "box",
                              "children"})
        EXPECT_TRUE(s.contains(field)) << field;
    EXPECT_EQ(s["kind"], "sprite");
    EXPECT_EQ(s["picture"], "missing.png");
    EXPECT_EQ(s["tag"], 42);
    EXPECT_EQ(s["position"], json::array({100, 50}));
    // The picture does not exist, so the sprite has no size. It stays in the tree under the name
    // it was given.
    EXPECT_EQ(s["size"], json::array({0, 0}));
    EXPECT_EQ(s["scaleX"], 2);
    EXPECT_EQ(s["scaleY"], 3);
    EXPECT_EQ(s["opacity"], 254);
    EXPECT_EQ(s["color"], json::array({1, 2, 3}));
    EXPECT_EQ(s["localZ"], 1);
    EXPECT_FALSE(s.contains("draw"));  // an empty picture draws nothing

    // Global z puts "lifted" last in the draw list although it sits second in the tree.
    EXPECT_LT(kids[0]["draw"].get<int>(), kids[3]["draw"].get<int>());
    // The draw numbers run back, front, lifted: lifted is the second child but has the highest
    // number of the three.
    EXPECT_GT(kids[1]["draw"].get<int>(), kids[3]["draw"].get<int>());
    EXPECT_EQ(kids[1]["globalZ"], 5);
    EXPECT_EQ(kids[3]["box"], json::array({0, 0, 10, 10}));
}

namespace {
// Every picture named in a dump, with how many nodes of `kind` show it.
void countPictures(const json& node, const std::string& kind, std::map<std::string, int>& out) {
    // The kind is tested first, so nodes of other kinds that show the same picture are not
    // counted.
    if (node.value("kind", "") == kind && node.contains("picture")) ++out[node["picture"].get<std::string>()];
    // The node is const, and indexing a const json object with a key it lacks is undefined. The
    // recursion therefore relies on each node having a "children" array, even an empty one.
    for (auto& c : node["children"]) countPictures(c, kind, out);
}
}  // namespace

// A script finds a level icon, a thumbnail or a category button by its picture.
TEST_F(HeadlessRunTest, WidgetsNameTheirPicturesInTheDump) {
    struct Case {
        int route;
        std::string screen;
        std::string kind;
        std::vector<std::string> pictures;
    };
    // The picture lists start empty and are filled by the loops below: 14 level icons for the
    // first case, and 10 panels plus 10 times 10 thumbnails, 110 in all, for the second.
    std::vector<Case> cases = {{2, "LevelScreen", "imagewidget", {}}, {4, "MakeupScreen", "imagewidget", {}}};
    for (int level = 1; level <= 14; ++level) cases[0].pictures.push_back("LS_Level_icon_" + std::to_string(level) + ".png");
    for (int c = 1; c <= 10; ++c) {
        cases[1].pictures.push_back("MUS_Main_panel_" + std::to_string(c) + ".png");
        for (int i = 1; i <= 10; ++i)
            cases[1].pictures.push_back("MUS_SP_" + std::to_string(c) + "_" + std::to_string(i) + ".png");
    }
    for (const Case& c : cases) {
        // The lambda runs later, inside the engine's own stepping, so the route is captured by
        // value.
        run->engine().post([route = c.route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route)); });
        // Four seconds, 240 frames, let the loading screen hand over to the screen it leads to.
        // The check on the screen name below stops the test if it has not.
        ASSERT_TRUE(line("wait 4")) << lastError;
        const std::string path = dir / ("dump_" + c.screen + ".json");
        ASSERT_TRUE(line("dump " + path)) << lastError;
        std::ifstream in(path);
        json doc = json::parse(in);
        ASSERT_EQ(doc["screen"], c.screen);
        std::map<std::string, int> shown;
        countPictures(doc["scene"], c.kind, shown);
        // Looking up a picture that was not found inserts a zero, so an absent picture fails as 0
        // and one shown twice fails as 2.
        for (const std::string& p : c.pictures) EXPECT_EQ(shown[p], 1) << c.screen << ": " << p;
    }
}

TEST_F(HeadlessRunTest, AButtonNamesItsNormalPictureAndThePressedOneWhileItShows) {
    auto scene = engine::make<engine::Scene>();
    auto* layer = scene->addChild(engine::make<engine::Layer>());
    layer->setName("DumpScreen");
    auto* button = layer->addChild(engine::make<engine::Button>("Menu.png", "Home.png", ""));
    button->setPosition(320, 568);
    run->engine().scenes().replace(scene);
    run->stepFrames(1);

    // Each call writes the same file again and returns the button, the first child of the scene's
    // first child.
    auto dumped = [&] {
        const std::string path = dir / "button.json";
        EXPECT_TRUE(line("dump " + path)) << lastError;
        std::ifstream in(path);
        return json::parse(in)["scene"]["children"][0]["children"][0];
    };
    json idle = dumped();
    EXPECT_EQ(idle["kind"], "button");
    EXPECT_EQ(idle["picture"], "Menu.png");
    // The extra field appears only while the picture on show differs from the normal one, so
    // "picture" stays a steady key for finding the button.
    EXPECT_FALSE(idle.contains("shownPicture"));

    // The touch goes to the button's own position and is kept down across the second dump.
    ASSERT_TRUE(line("down 320 568")) << lastError;
    json held = dumped();
    EXPECT_EQ(held["picture"], "Menu.png");
    EXPECT_EQ(held["shownPicture"], "Home.png");
    // Lifts the finger so that the test does not end with a touch still held.
    ASSERT_TRUE(line("up 320 568")) << lastError;
}
