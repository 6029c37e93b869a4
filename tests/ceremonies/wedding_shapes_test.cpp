// The wedding on every window shape: the couple, the fire, the spots, the
// hints, the close-ups and the bursts stand in the play area as they do on the
// design shape, the petals fall from the top edge, and on the design shape
// nothing has moved.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/ceremonies/wedding_fixture.h"
#include "tests/support/shapes.h"

namespace {

using namespace wedding_testing;
using engine::Vec2;

using shapes::Spots;
using shapes::worldOf;

// Used by EXPECT_AT alone, so that a failure prints both points in full.
std::string text(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Compares x and y separately, so the tolerance is a square around the wanted point: with 0.01, a
// miss of 0.01 on both axes still passes. The arguments are evaluated more than once and must have
// no side effects. The macro ends in an open stream, so a caller can append its own words with <<.
#define EXPECT_AT(got, want, tolerance)                                                                      \
    EXPECT_TRUE(std::abs((got).x - (want).x) <= (tolerance) && std::abs((got).y - (want).y) <= (tolerance)) \
        << "at " << text(got) << ", wanted " << text(want)

// The window is the test parameter, but playAndMeasure takes its own, because each test plays two
// windows, one after the other, within one fixture.
class WeddingOnShapes : public WeddingTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // Plays the whole wedding by touches on a window, noting where each thing
    // shows, seen from the play area's corner.
    Spots playAndMeasure(engine::Size window) {
        // The order matters on the second call: the previous window's game has to be gone before
        // the globals it used are reset, and both come before the new start.
        game.reset();  // one game at a time: they share a data folder
        game_testing::resetGameGlobals();
        start(window);
        Spots spots;
        // Read after start(), so that it is the corner for this window and not for the one played
        // before. Subtracting it is what makes spots from different windows comparable.
        const Vec2 corner{GameLayerPositionX, GameLayerPositionY};
        auto note = [&](const std::string& what, Vec2 onScreen) { spots.push_back({what, onScreen - corner}); };
        // The hand is measured after the same simulated time on each window, so a moving hand is
        // caught at the same stage of its travel.
        auto noteHand = [&](const std::string& what) { note("hand " + what, worldOf(w()->helper->handPointer)); };
        // A ritual's burst goes off where its target shows.
        auto noteBurst = [&](const std::string& what, const engine::Node* target) {
            // Fetched anew for each burst. A missing one is reported and skipped, so the rest of
            // the wedding is still played and measured.
            engine::ParticleEmitter* burst = w()->helper->burstEmitter;
            if (!burst) {
                ADD_FAILURE() << "no burst " << what;
                return;
            }
            // This compares burst and target on the same window, in screen coordinates; the note
            // below keeps the place relative to the corner, for comparison with the other window.
            EXPECT_AT(worldOf(burst), worldOf(target), 0.01f) << what;
            note("burst " + what, worldOf(burst));
        };
        engine::Size visible = d().engine().view().visibleSize();
        // The close-ups dim the whole screen.
        auto expectDimmed = [&](engine::Layer* layer) {
            // Relies on the dimmer being the layer's first child. It may reach past the screen,
            // but an edge that starts above 0 or stops short of the visible size fails.
            engine::Rect dimmer = layer->children().front()->worldBoundingBox();
            EXPECT_TRUE(dimmer.minX() <= 0 && dimmer.minY() <= 0 && dimmer.maxX() >= visible.width &&
                        dimmer.maxY() >= visible.height)
                << "dimmer x " << dimmer.minX() << ".." << dimmer.maxX() << ", y " << dimmer.minY() << ".."
                << dimmer.maxY();
        };

        // What stands still is noted before the first touch, the spots and marks included, so no
        // ritual has changed the scene yet.
        note("groom's dress", at(w()->groomLayers[1]));
        note("groom's turban", at(w()->groomLayers[2]));
        note("bride's dress", at(w()->brideLayers[11]));
        note("bride's face", at(d().findPicture("MUS_Face.png")));
        note("setho mark", at(w()->sethoMark));
        note("foreground", at(w()->backgroundOverSprite));
        if (w()->fire) note("fire", worldOf(w()->fire));
        else ADD_FAILURE() << "no fire";
        note("ritual-1 spot A", at(w()->ritualOneSpotA));
        note("ritual-1 spot B", at(w()->ritualOneSpotB));
        note("ritual-2 spot", at(w()->ritualTwoSpot));
        note("ritual-6 mark", at(w()->ritualSixMark));

        // The hand points from the panel to each place in turn.
        d().run(0.6);
        noteHand("pointing to spot A");
        // A failed step is recorded with EXPECT and the play goes on, because the fatal ASSERT
        // macros do not compile in a function that returns a value.
        EXPECT_TRUE(dragItemOnto(d(), 1, w()->ritualOneSpotA));
        noteBurst("on spot A", w()->ritualOneSpotA);
        d().run(0.6);
        noteHand("pointing to spot B");
        EXPECT_TRUE(dragItemOnto(d(), 1, w()->ritualOneSpotB));
        noteBurst("on spot B", w()->ritualOneSpotB);
        EXPECT_TRUE(waitForItem(d(), 2));
        d().run(0.6);
        noteHand("pointing to the ritual-2 spot");
        EXPECT_TRUE(playRitualTwo(d()));
        noteBurst("on the ritual-2 spot", w()->ritualTwoSpot);

        // Rituals 3 and 4 run alike: a tap on the item shows its picture, WS_tool_use_3.png or
        // WS_tool_use_4.png, in a dimmed close-up.
        for (int k : {3, 4}) {
            std::string picture = "WS_tool_use_" + std::to_string(k) + ".png";
            EXPECT_TRUE(tapItem(d(), k));
            d().run(0.5);
            engine::Node* shown = d().findPicture(picture);
            if (!shown) {
                ADD_FAILURE() << "no " << picture;
                // Without the picture there is no parent layer to examine, so the play stops here
                // and returns the spots noted so far.
                return spots;
            }
            note(picture, at(shown));
            // The cast holds only while the picture is a direct child of its close-up layer.
            expectDimmed(static_cast<engine::Layer*>(shown->parent()));
            // Input coming back marks the end of the ritual. The burst is looked for only then,
            // and the next item could not be tapped earlier.
            EXPECT_TRUE(waitFor(d(), [&] { return d().engine().input().enabled(); }, 7));
            noteBurst("after " + picture, w()->ritualTwoSpot);
        }

        EXPECT_TRUE(openSetho(d()));
        expectDimmed(w()->sethoLayer);
        note("setho close-up", at(w()->sethoCloseUp));
        note("setho target", at(w()->sethoTarget));
        d().run(0.5);
        // The hand is noted before the rubbing starts, while it still shows the player what to do.
        noteHand("over the setho close-up");
        rubSetho(d(), 3);
        noteBurst("on the setho target", w()->sethoTarget);

        EXPECT_TRUE(openMangalsutra(d()));
        expectDimmed(w()->mangalsutraLayer);
        note("mangalsutra close-up", at(w()->mangalsutraCloseUp));
        note("mangalsutra target", at(w()->mangalsutraTarget));
        d().run(0.7);
        noteHand("pointing to the mangalsutra's place");
        d().drag(at(w()->panelItems[6]), at(w()->mangalsutraTarget), 12);
        // The mark turning visible shows that the drop was accepted, so the burst is looked up
        // only after it.
        EXPECT_TRUE(waitFor(d(), [&] { return w()->ritualSixMark->visible(); }, 2));
        noteBurst("on the mangalsutra's place", w()->mangalsutraTarget);

        // The petals fall from the middle of the top edge.
        for (engine::ParticleEmitter* petal : w()->petals) {
            // The petals belong to the screen and not to the play area, so they are checked
            // against the visible size here and are not added to the spots.
            EXPECT_TRUE(petal->isActive());
            // The extra parentheses are needed: the preprocessor would otherwise split the braced
            // point at its comma into two macro arguments.
            EXPECT_AT(worldOf(petal), (Vec2{visible.width / 2, visible.height}), 0.01f);
        }
        return spots;
    }
};

// The design shape is played afresh for each window. For 640x1136 itself the two plays use the
// same window, which checks that the measuring is repeatable.
TEST_P(WeddingOnShapes, EverythingStandsInThePlayAreaAsOnTheDesignShape) {
    Spots design = playAndMeasure(shapes::kDesignShape);
    Spots here = playAndMeasure(GetParam());
    shapes::expectAsOnDesignShape(design, here);
}

INSTANTIATE_TEST_SUITE_P(Windows, WeddingOnShapes,
                         ::testing::Values(engine::Size{640, 1136}, engine::Size{1080, 2340}, engine::Size{1536, 2048}),
                         [](const auto& info) {
                             // Gives names such as 1080x2340; test names may hold only letters,
                             // digits and underscores, hence the whole numbers and the x.
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

// On the design shape the scene stands at its own numbers.
TEST_F(WeddingTest, OnTheDesignShapeTheSceneStandsAtItsOwnPoints) {
    start();
    struct Place {
        const char* what;
        const engine::Node* node;
        Vec2 at;
    };
    // Built after start(), since the table reads the live nodes. These are positions within each
    // node's parent, unlike the screen places measured above. The petals' 320 is half of the 640
    // width, and 1136 is the full height.
    const Place places[] = {
        {"groom's layer", w()->groomLayer, {89, 91}},
        {"bride's layer", w()->brideLayer, {-80, 85}},
        {"ritual-2 spot", w()->ritualTwoSpot, {330, 654}},
        {"ritual-1 spot A", w()->ritualOneSpotA, {410, 703}},
        {"ritual-1 spot B", w()->ritualOneSpotB, {234, 704}},
        {"ritual-6 mark", w()->ritualSixMark, {230, 745}},
        {"foreground", w()->backgroundOverSprite, {327, 354}},
        {"fire", w()->fire, {341, 400}},
        {"setho layer", w()->sethoLayer, {0, 0}},
        {"setho close-up", w()->sethoCloseUp, {320, 618}},
        {"setho target", w()->sethoTarget, {321, 674}},
        {"mangalsutra layer", w()->mangalsutraLayer, {0, 0}},
        {"mangalsutra close-up", w()->mangalsutraCloseUp, {320, 618}},
        {"mangalsutra target", w()->mangalsutraTarget, {319, 616}},
        {"petals", w()->petals[0], {320, 1136}},
    };
    for (const Place& p : places) {
        // Checked first, because the next line dereferences the node; the fire, for one, can be
        // absent.
        ASSERT_NE(p.node, nullptr) << p.what;
        EXPECT_EQ(p.node->position(), p.at) << p.what;
    }
}

}  // namespace
