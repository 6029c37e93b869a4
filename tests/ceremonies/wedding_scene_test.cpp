// What the wedding shows: the fire from the launch's cache (or none, when the
// cache has no usable entry), the couple as the styling screens left them, and
// the held copies under the finger on phones, long phones and tablets.
#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton_renderer.h"
#include "tests/ceremonies/wedding_fixture.h"
#include "tests/styling/styling_fixture.h"

namespace {

using namespace wedding_testing;
using engine::Vec2;

// ---- the fire ------------------------------------------------------------------------------

enum class FireCache { CachedAtLaunch, LeftBeforeCaching, EntryWithoutRenderer, UnreadableFiles };

struct FireCase {
    const char* name;
    FireCache cache;
    bool fire;
};

class WeddingFire : public WeddingTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(WeddingFire, BurnsFromTheCacheOrIsLeftOut) {
    const FireCase& c = GetParam();
    launch({640, 1136}, c.cache != FireCache::LeftBeforeCaching);
    if (c.cache == FireCache::EntryWithoutRenderer) skeleRendererCache["Fire.atlas"] = nullptr;
    if (c.cache == FireCache::UnreadableFiles)
        skeleRendererCache["Fire.atlas"] = engine::SkeletonRenderer::create("Fire_unreadable.json", "Fire.atlas", 1);
    openWedding();

    auto skeletons = d().find([](engine::Node* n) { return std::string(n->kind()) == "skeleton"; });
    ASSERT_EQ(w()->fire != nullptr, c.fire);
    ASSERT_EQ(skeletons.size(), c.fire ? 1u : 0u);
    if (c.fire) {
        EXPECT_EQ(skeletons[0], w()->fire);
        EXPECT_EQ(w()->fire->parent(), w());
        EXPECT_EQ(w()->fire->position(), Vec2(341, 400));
        EXPECT_EQ(w()->fire->data(), skeleRendererCache["Fire.atlas"]->data());
        ASSERT_NE(w()->fire->animationOn(1), nullptr);
        EXPECT_EQ(w()->fire->animationOn(1)->name, "Idle");
        // The loop goes on: half a second later the track is half a second on, round the loop.
        float loop = w()->fire->animationDuration("Idle");
        ASSERT_GT(loop, 0.5f);
        float before = w()->fire->trackTime(1);
        d().run(0.5);
        EXPECT_NEAR(std::fmod(w()->fire->trackTime(1) - before + loop, loop), 0.5, 0.02);
    }
    // The rituals go on either way.
    EXPECT_TRUE(playRitualOne(d()));
}

INSTANTIATE_TEST_SUITE_P(Cache, WeddingFire,
                         ::testing::Values(FireCase{"CachedAtLaunch", FireCache::CachedAtLaunch, true},
                                           FireCase{"LeftBeforeCaching", FireCache::LeftBeforeCaching, false},
                                           FireCase{"EntryWithoutRenderer", FireCache::EntryWithoutRenderer, false},
                                           FireCase{"UnreadableFiles", FireCache::UnreadableFiles, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the couple -------------------------------------------------------------------------------

// A node's place among its siblings in drawing order (local z, then order of adding).
size_t drawIndex(const engine::Node* n) {
    std::vector<const engine::Node*> order;
    for (auto& c : n->parent()->children()) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->localZ() < b->localZ(); });
    return size_t(std::find(order.begin(), order.end(), n) - order.begin());
}

TEST(WeddingCouple, WearsWhatTheStylingScreensChose) {
    game_testing::resetGameGlobals();
    styling::StylingGame styled;
    styled.driver().run(0.6);
    styled.open(4, "MakeupScreen");
    styled.apply(6, 7);  // lips
    styled.apply(1, 3);  // hair
    styled.apply(9, 5);  // bindi
    styled.open(5, "DressupScreen");
    styled.apply(11, 5);  // dress
    styled.apply(8, 9);   // necklace
    styled.open(6, "GDressupScreen");
    styled.apply(1, 3);  // the groom's dress
    styled.apply(2, 7);  // turban

    GameDriver& d = styled.driver();
    d.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(7), 0.5f); });
    d.frames(1);
    ASSERT_TRUE(d.runUntilScreen("WeddingScreen", 6));
    WeddingScreen* w = wedding_play::screen(d);
    ASSERT_NE(w, nullptr);

    const std::vector<int> bride{0, 3, 1, 1, 1, 1, 7, 1, 9, 5, 1, 5};
    for (int c = 1; c <= 11; ++c) {
        engine::Sprite* layer = w->brideLayers[size_t(c)];
        ASSERT_NE(layer, nullptr) << "category " << c;
        EXPECT_EQ(layer->pictureFile(), brideItemPicture(c, bride[size_t(c)])) << "category " << c;
        EXPECT_EQ(layer->parent(), c == 11 ? static_cast<engine::Node*>(w->brideLayer) : w->headLayer);
        bool overTheForeground = c == 1 || c == 7 || c == 9 || c == 10;
        EXPECT_EQ(layer->globalZ(), overTheForeground ? 2 : 0) << "category " << c;
    }
    EXPECT_EQ(w->groomLayers[1]->pictureFile(), "GDUS_Item_1_3.png");
    EXPECT_EQ(w->groomLayers[2]->pictureFile(), "GDUS_Item_2_7.png");
    EXPECT_EQ(w->groomLayers[1]->parent(), w->groomLayer);
    EXPECT_FLOAT_EQ(w->groomLayer->scaleX(), 0.61f);
    EXPECT_FLOAT_EQ(w->brideLayer->scaleX(), 0.62f);

    // The foreground stands in front of the couple, the fire in front of both.
    EXPECT_EQ(w->backgroundOverSprite->pictureFile(), "WS_BG_2.png");
    EXPECT_EQ(w->backgroundOverSprite->position(), Vec2(327, 354));
    EXPECT_GT(drawIndex(w->backgroundOverSprite), drawIndex(w->brideLayer));
    EXPECT_GT(drawIndex(w->brideLayer), drawIndex(w->groomLayer));
    EXPECT_GT(drawIndex(w->groomLayer), drawIndex(w->ritualTwoSpot));
    EXPECT_GT(drawIndex(w->fire), drawIndex(w->backgroundOverSprite));

    // The hidden setho mark lies on the bride's head between the necklace and the hair.
    EXPECT_EQ(w->sethoMark->parent(), w->headLayer);
    EXPECT_FALSE(w->sethoMark->visible());
    EXPECT_EQ(drawIndex(w->sethoMark), drawIndex(w->brideLayers[8]) + 1);
    EXPECT_EQ(drawIndex(w->brideLayers[1]), drawIndex(w->sethoMark) + 1);
    EXPECT_EQ(drawIndex(d.findPicture("MUS_Nosering.png")), w->headLayer->children().size() - 1);
}

// ---- the held copies on three window shapes ------------------------------------------------

class WeddingShapes : public WeddingTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // Picks item k's copy and moves it around: it stays under the finger.
    void expectCopyFollows(int k, Vec2 from) {
        press(from);
        engine::Sprite* copy = w()->heldCopies[size_t(k)];
        ASSERT_TRUE(copy->visible()) << "copy " << k;
        for (Vec2 p : {from, from + Vec2(-90, 140), from + Vec2(60, 260)}) {
            moveTo(p);
            EXPECT_NEAR(at(copy).x, p.x, 0.01) << "copy " << k;
            EXPECT_NEAR(at(copy).y, p.y, 0.01) << "copy " << k;
        }
        lift(from + Vec2(60, 260));
        d().run(0.35);
    }
};

TEST_P(WeddingShapes, HeldCopiesStayUnderTheFingerAndDropWhereItPoints) {
    start(GetParam());
    Vec2 item = at(w()->panelItems[1]);
    expectCopyFollows(1, item);
    d().drag(item, at(w()->ritualOneSpotA), 12);
    ASSERT_TRUE(waitFor(d(), [&] { return w()->ritualOneSpotA->visible(); }, 1));
    // The hand pointing on to spot B starts just below the panel's item.
    EXPECT_NEAR(w()->helper->handPointer->position().x, item.x, 0.01);
    EXPECT_NEAR(w()->helper->handPointer->position().y, item.y - 20, 0.01);
    ASSERT_TRUE(dragItemOnto(d(), 1, w()->ritualOneSpotB));
    ASSERT_TRUE(waitForItem(d(), 2));
    expectCopyFollows(2, at(w()->panelItems[2]));
    ASSERT_TRUE(playRitualTwo(d()));
    ASSERT_TRUE(playTimedRitual(d(), 3));
    ASSERT_TRUE(playTimedRitual(d(), 4));
    ASSERT_TRUE(playRitualFive(d()));
    ASSERT_TRUE(openMangalsutra(d()));
    expectCopyFollows(6, at(w()->panelItems[6]));
    ASSERT_TRUE(playRitualSix(d()));
}

INSTANTIATE_TEST_SUITE_P(Windows, WeddingShapes,
                         ::testing::Values(engine::Size{640, 1136}, engine::Size{1080, 2340}, engine::Size{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
