// What the player sees and hears when an item is applied on each styling
// screen: the tap and the catch sound (on the make-up screen when the copy
// lands, not before), stars bursting at each point the screen celebrates, and
// every piece of the figures standing at its point, on every window shape.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

std::string text(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

bool near(Vec2 a, Vec2 b, float tolerance) { return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance; }

// Where the bride's head layer puts a point of its own; the other screens'
// points are design points of the play area.
enum class Space { PlayArea, BridesHead };

Vec2 onScreen(CatalogueScreen* s, Space space, Vec2 p) {
    if (space == Space::PlayArea) return playAreaPoint(p.x, p.y);
    auto* d = dynamic_cast<DressupScreen*>(s);
    return d ? d->headLayer->toWorldSpace({p.x * designScaleX(), p.y * designScaleY()}) : Vec2{};
}

// The points where the item bursts' live particles were born, on the screen.
std::vector<Vec2> burstPoints(GameDriver& d) {
    std::vector<Vec2> out;
    for (Node* n : d.find([](Node* n) { return dynamic_cast<ParticleEmitter*>(n) != nullptr; })) {
        auto* e = static_cast<ParticleEmitter*>(n);
        if (e->file() != "color_star_particle.plist" && e->file() != "Tool_Completion.plist") continue;
        for (const Particle& p : e->particles()) {
            Vec2 at = e->parent()->toWorldSpace(p.origin);
            bool known = false;
            for (Vec2 o : out) known = known || near(o, at, 0.01f);
            if (!known) out.push_back(at);
        }
    }
    return out;
}

// The sounds since the mark, and how many of them were appreciations.
std::vector<std::string> soundsSince(GameDriver& d, size_t mark, int& appreciations) {
    std::vector<std::string> out;
    appreciations = 0;
    const auto& all = d.engine().events().events();
    for (size_t i = mark; i < all.size(); ++i) {
        if (all[i].value("type", "") != "sound") continue;
        std::string file = all[i].value("file", "");
        if (file.rfind("appritation_", 0) == 0) ++appreciations;
        else out.push_back(file);
    }
    return out;
}

struct Apply {
    int category;
    std::vector<Vec2> bursts;  // design points of `space`
};

struct Feedback {
    const ScreenCase* screen;
    Space space;
    std::vector<Apply> applies;
};
void PrintTo(const Feedback& f, std::ostream* os) { *os << f.screen->name; }

const Feedback kFeedback[] = {
    // Make-up: on the layer the copy lands on.
    {&kScreens[0], Space::PlayArea, {{1, {{306.5f, 556.5f}}}, {6, {{279.5f, 540}}}, {8, {{281.5f, 303}}}}},
    // Bride dress-up: on the head's layers; a new dress 300 below the dress's
    // own point, taken in the head layer's units.
    {&kScreens[1],
     Space::BridesHead,
     {{6, {{279.5f, 540}}}, {8, {{281.5f, 308}}}, {11, {{347.999237f, 414.997528f - 300}}}}},
    // Groom: on his dress and on his turban.
    {&kScreens[2], Space::PlayArea, {{1, {{325.999268f, 499.997314f}}}, {2, {{322.999298f, 941.996399f}}}}},
    // Hands and feet: two bursts a category, one over each limb.
    {&kScreens[3],
     Space::PlayArea,
     {{1, {{76.999886f, 765.996704f}, {576.998718f, 451.997437f}}},
      {2, {{330.999268f, 769.996765f}, {313.999298f, 472.997375f}}},
      {3, {{72.999886f, 501.997284f}, {568.998718f, 219.99794f}}},
      {4, {{602.998596f, 781.996643f}, {41.999977f, 477.997375f}}}}},
    {&kScreens[4],
     Space::PlayArea,
     {{1, {{233.999496f, 689.996887f}, {406.999084f, 689.996887f}}},
      {2, {{239.999496f, 273.997772f}, {421.999054f, 283.997803f}}},
      {3, {{244.999481f, 483.997314f}, {395.997314f, 483.997314f}}}}},
    // Waist belt: on the piece.
    {&kScreens[5],
     Space::PlayArea,
     {{1, {{326.999298f, 446.997437f}}}, {2, {{321.999298f, 567.997192f}}}, {3, {{320.999268f, 664.996948f}}}}},
};

using FeedbackTest = OnEveryShape<Feedback>;

TEST_P(FeedbackTest, AnAppliedItemSoundsAndBurstsAtItsPoints) {
    const auto& [f, window] = GetParam();
    StylingGame game(window.pixels);
    CatalogueScreen* s = game.open(*f.screen);
    ASSERT_NE(s, nullptr);
    GameDriver& d = game.driver();
    EXPECT_TRUE(burstPoints(d).empty()) << "a burst before any item";
    const bool jumps = std::string(f.screen->name) == "MakeupScreen";
    for (const Apply& a : f.applies) {
        // The apply that sets the last missing category also sounds the finale.
        const bool completes = &a == &f.applies.back() && int(f.applies.size()) == f.screen->categories;
        SCOPED_TRACE("category " + std::to_string(a.category));
        if (f.screen->drawer || s->currentCategory != a.category) game.tapCategory(a.category);
        size_t mark = d.engine().events().events().size();
        game.tapItemNow(3);
        int appreciations = 0;
        if (jumps) {
            // The catch sounds and the stars burst when the copy lands, 0.3 s on.
            d.frames(17);
            EXPECT_EQ(soundsSince(d, mark, appreciations), std::vector<std::string>{"tap_sound.mp3"});
            EXPECT_EQ(appreciations, 0);
            EXPECT_TRUE(burstPoints(d).empty()) << "stars before the landing";
            d.frames(2);
        }
        d.frames(1);
        std::vector<std::string> heard{"tap_sound.mp3", "Item_Catch_Done.mp3"};
        if (completes) heard.push_back("Partica_1.mp3");
        EXPECT_EQ(soundsSince(d, mark, appreciations), heard);
        EXPECT_LE(appreciations, 1);

        std::vector<Vec2> seen = burstPoints(d);
        EXPECT_EQ(seen.size(), a.bursts.size());
        for (Vec2 p : a.bursts) {
            Vec2 want = onScreen(s, f.space, p);
            bool found = false;
            for (Vec2 o : seen) found = found || near(o, want, 0.05f);
            EXPECT_TRUE(found) << "no burst at " << text(want) << " (design point " << text(p) << ")";
        }
        game.settle();
        if (f.screen->drawer) {
            game.tapClose();
            game.settle();
        }
        d.run(0.5);  // the stars die out
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FeedbackTest,
                         ::testing::Combine(::testing::ValuesIn(kFeedback), ::testing::ValuesIn(kWindowShapes)),
                         screenOnShape<Feedback>);

// ---- where the pieces stand ---------------------------------------------------------------------

struct Piece {
    const char* picture;
    int nth;  // which of the sprites showing it, in tree order (the right limb is the second)
    Vec2 at;  // design point of the piece's space
};

struct Pieces {
    const ScreenCase* screen;
    Space space;
    std::vector<Piece> pieces;
    Space otherSpace;  // for `others`
    std::vector<Piece> others;
};
void PrintTo(const Pieces& p, std::ostream* os) { *os << p.screen->name; }

const Pieces kPieces[] = {
    {&kScreens[0],
     Space::PlayArea,
     {{"MUS_Eye_White.png", 0, {280, 684.5f}},
      {"MUS_Item_2_1.png", 0, {280, 685}},
      {"MUS_body.png", 0, {280, 238}},
      {"MUS_Face.png", 0, {280, 697.5f}},
      {"MUS_Item_4_1.png", 0, {279.5f, 696.5f}},
      {"MUS_Item_5_1.png", 0, {277, 590}},
      {"MUS_Item_3_1.png", 0, {280.5f, 695.5f}},
      {"MUS_Item_6_1.png", 0, {279.5f, 540}},
      {"MUS_Item_8_1.png", 0, {281.5f, 303}},
      {"MUS_Item_1_1.png", 0, {306.5f, 556.5f}},
      {"MUS_Item_7_1.png", 0, {280, 537}},
      {"MUS_Item_9_1.png", 0, {279.5f, 713.5f}},
      {"MUS_Item_10_1.png", 0, {283.5f, 845}},
      {"MUS_Nosering.png", 0, {370, 614}}},
     Space::PlayArea,
     {}},
    {&kScreens[1],
     Space::PlayArea,
     {{"MUS_Item_11_1.png", 0, {347.999237f, 414.997528f}}},
     Space::BridesHead,
     {{"MUS_Eye_White.png", 0, {280, 684.5f}},
      {"MUS_Face.png", 0, {280, 697.5f}},
      {"MUS_Item_8_1.png", 0, {281.5f, 308}},
      {"MUS_Item_1_1.png", 0, {306.5f, 556.5f}},
      {"MUS_Nosering.png", 0, {370, 614}}}},
    // The groom stands before the panel, whose turban thumbnails show the same pictures.
    {&kScreens[2],
     Space::PlayArea,
     {{"GDUS_Item_1_1.png", 0, {325.999268f, 499.997314f}}, {"GDUS_Item_2_1.png", 0, {322.999298f, 941.996399f}}},
     Space::PlayArea,
     {}},
    {&kScreens[3], Space::PlayArea, {{"HMS_Hand.png", 0, {91, 768}}, {"HMS_Hand.png", 1, {549, 468}}}, Space::PlayArea, {}},
    {&kScreens[4],
     Space::PlayArea,
     {{"LMS_Back.png", 0, {320, 960}}, {"LMS_Leg.png", 0, {177, 827}}, {"LMS_Leg.png", 1, {466, 827}}},
     Space::PlayArea,
     {}},
    {&kScreens[5],
     Space::PlayArea,
     {{"KS_item_1_1.png", 0, {326.999298f, 446.997437f}},
      {"KS_item_2_1.png", 0, {321.999298f, 567.997192f}},
      {"KS_item_3_1.png", 0, {320.999268f, 664.996948f}}},
     Space::PlayArea,
     {}},
};

using PiecesTest = OnEveryShape<Pieces>;

TEST_P(PiecesTest, EveryPieceStandsAtItsPoint) {
    const auto& [p, window] = GetParam();
    StylingGame game(window.pixels);
    CatalogueScreen* s = game.open(*p.screen);
    ASSERT_NE(s, nullptr);
    auto check = [&](Space space, const Piece& piece) {
        auto all = game.driver().find([&](Node* n) {
            auto* sp = dynamic_cast<Sprite*>(n);
            return sp && sp->pictureFile() == piece.picture;
        });
        ASSERT_GT(all.size(), size_t(piece.nth)) << piece.picture;
        Node* n = all[size_t(piece.nth)];
        Vec2 got = n->parent()->toWorldSpace(n->position()), want = onScreen(s, space, piece.at);
        EXPECT_TRUE(near(got, want, 0.01f)) << piece.picture << " at " << text(got) << ", wanted " << text(want);
    };
    for (const Piece& piece : p.pieces) check(p.space, piece);
    for (const Piece& piece : p.others) check(p.otherSpace, piece);
    if (auto* d = dynamic_cast<DressupScreen*>(s); d && window.pixels == kWindowShapes[0].pixels) {
        EXPECT_EQ(d->headLayer->position(), (Vec2{-2.719742f, 254.620041f}));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PiecesTest,
                         ::testing::Combine(::testing::ValuesIn(kPieces), ::testing::ValuesIn(kWindowShapes)),
                         screenOnShape<Pieces>);

}  // namespace
}  // namespace styling
