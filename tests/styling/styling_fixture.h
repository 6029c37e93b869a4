// The six styling screens played in the headless game: opening one through the
// loading screen, finding its panel, and touching categories, thumbnails and
// the close button where they are on screen, scrolling the lists by drags.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "game/app/LoadingScreen.h"
#include "game/styling/CataloguePanel.h"
#include "game/styling/DecorationScreen.h"
#include "game/styling/DressupScreen.h"
#include "game/styling/GDressupScreen.h"
#include "game/styling/KamerbandhScreen.h"
#include "game/styling/MakeupScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/list_touches.h"
#include "tests/support/players/styling_players.h"

namespace styling {

struct ScreenCase {
    const char* name;  // class name of the screen
    int route;         // loading-screen route that builds it
    int categories;
    bool drawer;
    bool badgeOnCell;    // the lock badge hangs on the item cell, else on the thumbnail
    float categoryGate;  // touches off after a category tap (side layout)
    float itemGate;      // touches off after an item is applied
    int level;           // reported on completion
};

inline const ScreenCase kScreens[] = {
    {"MakeupScreen", 4, 10, false, true, 0.4f, 0.5f, 9},
    {"DressupScreen", 5, 11, false, true, 0.0f, 0.4f, 11},
    {"GDressupScreen", 6, 2, false, false, 0.5f, 0.4f, 12},
    {"HDecorationScreen", 13, 4, true, false, 0.0f, 0.0f, 6},
    {"LDecorationScreen", 14, 3, true, false, 0.0f, 0.0f, 8},
    {"KamerbandhScreen", 17, 3, true, false, 0.0f, 0.0f, 10},
};

inline std::string caseName(const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; }
inline void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The window shapes layouts are checked on: the design shape, a long phone, a tablet.
struct WindowShape {
    const char* name;
    engine::Size pixels;
};
inline const WindowShape kWindowShapes[] = {
    {"Design", {640, 1136}}, {"LongPhone", {1080, 2340}}, {"Tablet", {1536, 2048}}};
inline void PrintTo(const WindowShape& w, std::ostream* os) { *os << w.name; }

// A test over rows that each name their screen (`row.screen->name`), on every shape.
template <class Row>
class OnEveryShape : public ::testing::TestWithParam<std::tuple<Row, WindowShape>> {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }
};
// "Screen_Shape", the name of such a test.
template <class Row>
std::string screenOnShape(const ::testing::TestParamInfo<std::tuple<Row, WindowShape>>& info) {
    return std::string(std::get<0>(info.param).screen->name) + "_" + std::get<1>(info.param).name;
}

// What an applied item shows on the figure: a picture name, or a nail colour as "r,g,b".
inline std::string shownOn(const std::string& screen, CatalogueScreen* s, int category, bool rightLimb = false);
inline std::string expectedFor(const std::string& screen, int category, int item);

class StylingGame {
public:
    explicit StylingGame(engine::Size window = {640, 1136}, const std::string& renderer = "null");

    GameDriver& driver() { return *game_; }

    // Opens a screen through the loading screen and waits out its intro.
    CatalogueScreen* open(int route, const std::string& name);
    CatalogueScreen* open(const ScreenCase& c) { return open(c.route, c.name); }
    // The running catalogue screen, or null.
    CatalogueScreen* screen();
    template <class T>
    T* screenAs() { return dynamic_cast<T*>(screen()); }

    // The touchable picture of item i of category c, and of category button c.
    engine::ImageWidget* thumbnail(int category, int item);
    engine::ImageWidget* categoryButton(int category);

    // Drags `list` by touches until `target` lies inside its view.
    void reveal(engine::ScrollList* list, engine::Node* target);
    // A real tap at the node's centre; it must be on screen.
    void tapNode(engine::Node* n);
    // Reveals the node in its list, taps it; touches may still be gated afterwards.
    void tapCategoryNow(int category);
    void tapItemNow(int item);
    // The same, then waits until every gate and the list's slide-in are over.
    void tapCategory(int category);
    void tapItem(int item);
    // Drawer layout: the close button.
    void tapClose();
    // Opens a category and applies item `item` of it (drawer: then closes the drawer).
    void apply(int category, int item);
    // The host grants the rewarded video; the poll picks it up within a second.
    void grantReward(const char* result = "reward-success");

    bool locked(int category, int item);
    bool nextVisible();
    // "CompleteLevel" writes since the screen was opened.
    int completeLevelWrites();
    int hostCalls(const std::string& method);
    int sounds(const std::string& file);

    // Long enough for any gate, slide or landing of these screens.
    void settle() { game_->run(0.6); }

private:
    int storeWrites();

    std::unique_ptr<GameDriver> game_;
    int writesAtOpen_ = 0;
};

class StylingTest : public game_testing::OneGameTest<StylingGame> {};

class StylingScreenTest : public StylingTest, public ::testing::WithParamInterface<ScreenCase> {};

// ---- definitions ------------------------------------------------------------

namespace detail {
inline std::string colourText(engine::Color3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
inline std::string picture(const engine::Node* n) {
    auto* s = dynamic_cast<const engine::Sprite*>(n);
    return s ? s->pictureFile() : "<none>";
}
inline std::string numbered(const char* prefix, int c, int i) {
    return prefix + std::to_string(c) + "_" + std::to_string(i) + ".png";
}
}  // namespace detail

inline std::string shownOn(const std::string& name, CatalogueScreen* s, int c, bool rightLimb) {
    if (auto* m = dynamic_cast<MakeupScreen*>(s)) return detail::picture(m->layerSprites[size_t(c)]);
    if (auto* d = dynamic_cast<DressupScreen*>(s)) return detail::picture(d->layerSprites[size_t(c)]);
    if (auto* g = dynamic_cast<GDressupScreen*>(s)) return detail::picture(g->layerSprites[size_t(c)]);
    if (auto* k = dynamic_cast<KamerbandhScreen*>(s)) return detail::picture(k->pieces[size_t(c)]);
    if (auto* d = dynamic_cast<DecorationScreen*>(s)) {
        engine::Node* piece = (rightLimb ? d->rightLimb : d->leftLimb)->childByTag(c);
        if (!piece) return "<none>";
        bool nail = (name == "HDecorationScreen" && c == 4) || (name == "LDecorationScreen" && c == 2);
        return nail ? detail::colourText(piece->color()) : detail::picture(piece);
    }
    return "<unknown screen>";
}

inline std::string expectedFor(const std::string& name, int c, int i) {
    if (name == "MakeupScreen" || name == "DressupScreen") return detail::numbered("MUS_Item_", c, i);
    if (name == "GDressupScreen") return detail::numbered("GDUS_Item_", c, i);
    if (name == "KamerbandhScreen") return detail::numbered("KS_item_", c, i);
    if (name == "HDecorationScreen")
        return c == 4 ? detail::colourText(nailColourTable()[size_t(i)]) : detail::numbered("HDS_item_", c, i);
    if (name == "LDecorationScreen")
        return c == 2 ? detail::colourText(nailColourTable()[size_t(i)]) : detail::numbered("LDS_item_", c, i);
    return "<unknown screen>";
}

inline StylingGame::StylingGame(engine::Size window, const std::string& renderer)
    : game_(std::make_unique<GameDriver>(window, 1, renderer)) {
    game_->frames(1);
}

inline CatalogueScreen* StylingGame::open(int route, const std::string& name) {
    game_->engine().post([route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route)); });
    game_->frames(1);
    EXPECT_TRUE(game_->runUntilScreen(name, 6)) << "route " << route << " did not reach " << name;
    // The item list's (and the dress-ups' category list's) slide-in, and make-up's first gate.
    settle();
    writesAtOpen_ = storeWrites();
    return screen();
}

inline CatalogueScreen* StylingGame::screen() { return styling_play::screen(*game_); }

inline engine::ImageWidget* StylingGame::thumbnail(int c, int i) { return styling_play::thumbnail(*game_, c, i); }

inline engine::ImageWidget* StylingGame::categoryButton(int c) { return styling_play::categoryButton(*game_, c); }

inline void StylingGame::reveal(engine::ScrollList* list, engine::Node* target) { revealInList(*game_, list, target); }

inline void StylingGame::tapNode(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    engine::Vec2 p = GameDriver::center(n);
    engine::Size visible = game_->engine().view().visibleSize();
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= visible.width && p.y <= visible.height)
        << "off screen at (" << p.x << ", " << p.y << ")";
    game_->tap(p);
}

inline void StylingGame::tapCategoryNow(int c) {
    CatalogueScreen* s = screen();
    ASSERT_NE(s, nullptr);
    engine::ImageWidget* button = categoryButton(c);
    ASSERT_NE(button, nullptr) << "category " << c;
    reveal(s->categoryList, button);
    tapNode(button);
}

inline void StylingGame::tapItemNow(int i) {
    CatalogueScreen* s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->currentCategory, 1) << "no category open";
    engine::ImageWidget* thumb = thumbnail(s->currentCategory, i);
    ASSERT_NE(thumb, nullptr) << "item " << i;
    reveal(s->itemLists[size_t(s->currentCategory)], thumb);
    tapNode(thumb);
}

inline void StylingGame::tapCategory(int c) {
    tapCategoryNow(c);
    settle();
}

inline void StylingGame::tapItem(int i) {
    tapItemNow(i);
    settle();
}

inline void StylingGame::tapClose() {
    CatalogueScreen* s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->closeButton, nullptr);
    tapNode(s->closeButton);
}

inline void StylingGame::apply(int c, int i) {
    CatalogueScreen* s = screen();
    ASSERT_NE(s, nullptr);
    bool drawer = s->closeButton != nullptr;
    if (drawer || s->currentCategory != c) tapCategory(c);
    ASSERT_EQ(s->currentCategory, c);
    tapItem(i);
    if (drawer) {
        tapClose();
        settle();
    }
}

inline void StylingGame::grantReward(const char* result) {
    EXPECT_TRUE(game_->session().hostCallback(result));
    game_->run(1.1);
}

inline bool StylingGame::locked(int c, int i) {
    CatalogueScreen* s = screen();
    return s && s->isLocked(c, i);
}

inline bool StylingGame::nextVisible() {
    CatalogueScreen* s = screen();
    return s && s->nextButton && s->nextButton->visible();
}

inline int StylingGame::storeWrites() {
    int n = 0;
    for (auto& e : game_->events("store-write")) n += e.value("key", "") == "CompleteLevel";
    return n;
}

inline int StylingGame::completeLevelWrites() { return storeWrites() - writesAtOpen_; }

inline int StylingGame::hostCalls(const std::string& method) {
    int n = 0;
    for (auto& e : game_->events("host-call")) n += e.value("method", "") == method;
    return n;
}

inline int StylingGame::sounds(const std::string& file) {
    int n = 0;
    for (auto& e : game_->events("sound")) n += e.value("file", "") == file;
    return n;
}

}  // namespace styling
