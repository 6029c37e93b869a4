// The styling screens on every window shape: the bride's head on her dress,
// the groom between the panels, the drawer's close button on its panel and
// every burst where the player looks, as on the design shape.
#include <functional>
#include <utility>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "game/menus/LevelScreen.h"
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

// Named points, each measured against what it belongs to.
using Spots = std::vector<std::pair<std::string, Vec2>>;
using Measure = std::function<Spots(StylingGame&)>;

// A node's position is given in its parent's space, so the parent converts it; a node without a
// parent is returned as it stands. This is the node's position point, not the middle of its box as
// in GameDriver::center.
Vec2 worldOf(const Node* n) { return n->parent() ? n->parent()->toWorldSpace(n->position()) : n->position(); }

// The box of a sprite's opaque pixels (alpha of 128 and more) in the scene's
// space; `rows` keeps only that many picture rows from its topmost opaque one.
Rect opaqueBox(const Sprite* s, int rows = 1 << 30) {
    const Image& img = s->texture()->pixels();
    int x0 = img.width, x1 = -1, y0 = -1, y1 = -1;
    // The row limit counts only from the first opaque row: with 150 rows and a picture whose first
    // opaque row is 40, rows 40 to 189 are read.
    for (int y = 0; y < img.height && (y0 < 0 || y - y0 < rows); ++y)
        for (int x = 0; x < img.width; ++x) {
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] < 128) continue;
            if (y0 < 0) y0 = y;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y1 = y;
        }
    // No opaque pixel was found, so the box is empty.
    if (x1 < 0) return {};
    // The right edge lies one past the last opaque column, so a single column still has width 1.
    float left = float(x0), right = float(x1 + 1);
    // A flipped sprite is drawn mirrored while its pixels are not: in a picture 100 wide, edges 10
    // and 30 become 70 and 90. The pair is built from the old values before either one is
    // overwritten.
    if (s->flipX()) std::tie(left, right) = std::pair{float(img.width) - right, float(img.width) - left};
    // Picture rows count down from the top; the node's y goes up.
    float bottom = float(img.height - 1 - y1), top = float(img.height - y0);
    // Two opposite corners are enough for a sprite that is not turned; taking the minimum and the
    // absolute difference keeps the size positive if a scale is negative.
    Vec2 a = s->toWorldSpace({left, bottom}), b = s->toWorldSpace({right, top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The middle of a picture's topmost opaque row, in the sprite's own space.
Vec2 topMiddle(const Sprite* s) {
    const Image& img = s->texture()->pixels();
    for (int y = 0; y < img.height; ++y) {
        int x0 = -1, x1 = -1;
        for (int x = 0; x < img.width; ++x) {
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] < 128) continue;
            if (x0 < 0) x0 = x;
            x1 = x;
        }
        // Opaque columns 10 to 19 give a middle of 15. The height less the row is the row's upper
        // edge, measured upwards from the picture's bottom.
        if (x0 >= 0) return {(x0 + x1 + 1) / 2.0f, float(img.height - y)};
    }
    return {};
}

// Takes the last match in tree order when several emitters play the same file, and gives null when
// there is none.
ParticleEmitter* emitterOf(StylingGame& g, const std::string& file) {
    auto all = g.driver().find([&](Node* n) {
        auto* e = dynamic_cast<ParticleEmitter*>(n);
        return e && e->file() == file;
    });
    return all.empty() ? nullptr : static_cast<ParticleEmitter*>(all.back());
}

std::string text(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Each axis is held to the tolerance separately. The arguments are evaluated more than once, so
// they must have no side effects, and a braced Vec2 needs its own parentheses because of its
// comma.
#define EXPECT_AT(got, want, tolerance)                                                            \
    EXPECT_TRUE(std::abs((got).x - (want).x) <= (tolerance) && std::abs((got).y - (want).y) <= (tolerance)) \
        << "at " << text(got) << ", wanted " << text(want)

class ShapesTest : public ::testing::TestWithParam<WindowShape> {
protected:
    // A fresh game of the test's shape.
    std::unique_ptr<StylingGame> play() { return play(GetParam().pixels); }
    // The globals are reset before the game is built, so selections made in an earlier game do not
    // carry over into this one.
    static std::unique_ptr<StylingGame> play(Size window) {
        game_testing::resetGameGlobals();
        return std::make_unique<StylingGame>(window);
    }
    // What `measure` finds on this shape is what it finds on the design shape, within a unit.
    void expectAsOnDesignShape(const Measure& measure) {
        // The design game is a temporary that is gone before the second one starts. Both would use
        // the same data folder, named after the test and the process, so they must not overlap. A
        // measure therefore returns plain points, never nodes.
        Spots design = measure(*play(kWindowShapes[0].pixels));
        Spots here = measure(*play());
        // A measure that gave up early on one shape returns fewer points; stopping here keeps the
        // loop from reading past the shorter list.
        ASSERT_EQ(here.size(), design.size());
        for (size_t i = 0; i < here.size(); ++i) {
            SCOPED_TRACE(here[i].first);
            EXPECT_AT(here[i].second, design[i].second, 1.0f);
        }
    }
};

TEST_P(ShapesTest, TheBridesFaceIsCentredOverTheNeckOfHerDress) {
    expectAsOnDesignShape([](StylingGame& g) -> Spots {
        auto* s = dynamic_cast<DressupScreen*>(g.open(kScreens[1]));
        if (!s) return {};
        Sprite* dress = s->layerSprites[11];
        Node* face = g.driver().findPicture("MUS_Face.png");
        if (!face) return {};
        // The dress picture's topmost opaque row is its neck.
        Vec2 neck = topMiddle(dress), onDress = dress->toNodeSpace(GameDriver::center(face));
        // Both points are in the dress picture's own space, so the window's scale plays no part.
        // There y goes up, so the face must sit above the neck, by less than 60.
        EXPECT_NEAR(onDress.x, neck.x, 2.0f);
        EXPECT_TRUE(onDress.y > neck.y && onDress.y < neck.y + 60) << "face at " << onDress.y << ", neck at " << neck.y;
        return {{"face on the dress", onDress}};
    });
}

TEST_P(ShapesTest, TheGroomsTurbanAndFaceStayClearOfBothPanels) {
    expectAsOnDesignShape([](StylingGame& g) -> Spots {
        auto* s = dynamic_cast<GDressupScreen*>(g.open(kScreens[2]));
        if (!s) return {};
        Rect turban = opaqueBox(s->layerSprites[2]);
        Rect face = opaqueBox(s->layerSprites[1], 150);  // the top of the groom's picture is his head
        for (Sprite* panel : {s->categoryPanelSprite, s->itemPanelSprite}) {
            // Opaque pixels are compared rather than whole pictures, so overlapping transparent
            // margins do not count as a collision.
            Rect p = opaqueBox(panel);
            EXPECT_FALSE(turban.intersects(p)) << "turban x " << turban.minX() << ".." << turban.maxX()
                                               << ", panel x " << p.minX() << ".." << p.maxX();
            EXPECT_FALSE(face.intersects(p)) << "face x " << face.minX() << ".." << face.maxX() << ", panel x "
                                             << p.minX() << ".." << p.maxX();
        }
        // Measured from the panel, because the visible area need not have the same size on every
        // shape.
        Vec2 from = worldOf(s->itemPanelSprite);
        return {{"turban from the item panel", worldOf(s->layerSprites[2]) - from},
                {"groom from the item panel", worldOf(s->layerSprites[1]) - from}};
    });
}

TEST_P(ShapesTest, TheDrawersCloseButtonKeepsItsPlaceOverThePanelAndCloses) {
    // The three screens with a drawer in kScreens.
    for (int screen : {3, 4, 5}) {
        SCOPED_TRACE(kScreens[screen].name);
        expectAsOnDesignShape([screen](StylingGame& g) -> Spots {
            CatalogueScreen* s = g.open(kScreens[screen]);
            if (!s) return {};
            g.tapCategory(1);
            Rect panel = s->categoryPanelSprite->worldBoundingBox();
            Vec2 close = GameDriver::center(s->closeButton);
            EXPECT_TRUE(close.x > panel.minX() && close.x < panel.maxX())
                << "close at x " << close.x << ", panel " << panel.minX() << ".." << panel.maxX();
            // Taken while the drawer is still open, before the tap that closes it.
            Spots spots = {{"close from the panel", close - worldOf(s->categoryPanelSprite)}};
            g.tapClose();
            g.settle();
            // Category 0 means that none is open.
            EXPECT_EQ(s->currentCategory, 0);
            return spots;
        });
    }
}

TEST_P(ShapesTest, TheFinaleBurstsAtTheCentreOfThePlayArea) {
    auto g = play();
    g->open(kScreens[5]);
    // The Kamerbandh screen has three categories, so the last of these completes it and sets off
    // the finale.
    for (int c = 1; c <= 3; ++c) g->apply(c, 3);
    ParticleEmitter* finale = emitterOf(*g, "full_clean.plist");
    ASSERT_NE(finale, nullptr);
    Size visible = g->driver().engine().view().visibleSize();
    EXPECT_AT(worldOf(finale), (Vec2{visible.width / 2, visible.height / 2}), 0.5f);
}

TEST_P(ShapesTest, AnAppliedItemBurstsAtTheLayerItChanged) {
    struct Case {
        const ScreenCase* screen;
        int category;
        const char* emitter;
    };
    const Case cases[] = {{&kScreens[0], 6, "color_star_particle.plist"},
                          {&kScreens[0], 1, "color_star_particle.plist"},
                          {&kScreens[1], 6, "Tool_Completion.plist"},
                          {&kScreens[2], 1, "Tool_Completion.plist"},
                          {&kScreens[2], 2, "Tool_Completion.plist"},
                          {&kScreens[5], 2, "color_star_particle.plist"}};
    // A new game for each case, so an emitter found by its file cannot be left over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen->name) + " category " + std::to_string(c.category));
        auto g = play();
        CatalogueScreen* s = g->open(*c.screen);
        ASSERT_NE(s, nullptr);
        g->apply(c.category, 3);
        Node* layer = nullptr;
        // Each screen class keeps its layers in a member of its own; the cast that succeeds picks
        // the right one, and none succeeding leaves null for the assertion below.
        if (auto* m = dynamic_cast<MakeupScreen*>(s)) layer = m->layerSprites[size_t(c.category)];
        if (auto* d = dynamic_cast<DressupScreen*>(s)) layer = d->layerSprites[size_t(c.category)];
        if (auto* gd = dynamic_cast<GDressupScreen*>(s)) layer = gd->layerSprites[size_t(c.category)];
        if (auto* k = dynamic_cast<KamerbandhScreen*>(s)) layer = k->pieces[size_t(c.category)];
        ASSERT_NE(layer, nullptr);
        ParticleEmitter* e = emitterOf(*g, c.emitter);
        ASSERT_NE(e, nullptr);
        // Compared in world space, since the emitter and the layer may hang under different
        // parents.
        EXPECT_AT(worldOf(e), worldOf(layer), 0.5f);
    }
}

TEST_P(ShapesTest, ANewDressBurstsOnTheDressAsOnTheDesignShape) {
    expectAsOnDesignShape([](StylingGame& g) -> Spots {
        auto* s = dynamic_cast<DressupScreen*>(g.open(kScreens[1]));
        if (!s) return {};
        g.apply(11, 3);
        Vec2 burst = worldOf(s->itemEmitter);
        // The burst need not sit on the layer's position point: it has to fall inside the dress's
        // opaque box, and its offset is then compared with the design shape.
        EXPECT_TRUE(opaqueBox(s->layerSprites[11]).contains(burst)) << "burst at " << text(burst);
        return {{"burst from the dress", burst - worldOf(s->layerSprites[11])}};
    });
}

TEST_P(ShapesTest, TheDecorationStarsBurstOverThePiecesOfBothLimbsAsOnTheDesignShape) {
    for (int screen : {3, 4}) {
        SCOPED_TRACE(kScreens[screen].name);
        expectAsOnDesignShape([screen](StylingGame& g) -> Spots {
            auto* s = dynamic_cast<DecorationScreen*>(g.open(kScreens[screen]));
            if (!s) return {};
            Spots spots;
            // The emitters are read right after each apply, before the next category can move
            // them. Four categories on two limbs give 8 points for the first screen, three give 6
            // for the second.
            for (int c = 1; c <= s->categoryCount; ++c) {
                g.apply(c, 3);
                for (int k = 0; k < 2; ++k) {
                    // A limb's pieces are tagged with their category, and index 0 is the left limb
                    // for the star emitters too.
                    Node* piece = (k == 0 ? s->leftLimb : s->rightLimb)->childByTag(c);
                    spots.push_back({"category " + std::to_string(c) + (k ? " right" : " left"),
                                     worldOf(s->starEmitters[k]) - GameDriver::center(piece)});
                }
            }
            return spots;
        });
    }
}

TEST_P(ShapesTest, TheLevelMapSparklesAtTheTouchedIcon) {
    auto g = play();
    GameDriver& d = g->driver();
    d.engine().post([] { Engine::get().scenes().replace(LoadingScreen::createScene(2)); });
    d.frames(1);
    ASSERT_TRUE(d.runUntilScreen("LevelScreen", 6));
    d.run(1.5);  // the glide back to the level played last
    LevelScreen* map = nullptr;
    for (auto& c : d.engine().scenes().running()->children())
        if (!map) map = dynamic_cast<LevelScreen*>(c.get());
    ASSERT_NE(map, nullptr);
    // Levels count from 1 and pages from 0, so level 1 is page 0.
    Node* icon = map->levelPager->page(size_t(selectedMainLevel1 - 1));
    ASSERT_NE(icon, nullptr);
    // Read before the tap, so that whatever the touch sets moving cannot shift the point compared.
    Vec2 at = GameDriver::center(icon);
    d.tap(at);
    EXPECT_AT(worldOf(map->levelEmitter), at, 0.5f);
}

// The shape's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapesTest, ::testing::ValuesIn(kWindowShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace styling
