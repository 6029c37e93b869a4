// The hint and effect helpers in a scene of their own: bursts replacing a
// pending one, the delayed dragging hand, the single pulse, and the skeleton
// slot utilities.
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "frame_fixture.h"
#include "game/kit/Spine_Helper.h"
#include "game/kit/helper_class.h"

namespace {

using engine::Vec2;

// Puts a helper_class alone in a new scene, so that the emitters and actions the tests see come
// from the helper calls they make.
class HelperTest : public frame_testing::ScreenTest {
protected:
    void SetUp() override {
        // The base class resets the game's globals, which has to happen before launch() builds the
        // game.
        ScreenTest::SetUp();
        launch();
        later([this] {
            auto scene = engine::make<engine::Scene>();
            // The scene owns the helper and the fixture keeps a plain pointer, valid only as long
            // as this scene is alive.
            helper = scene->addChild(engine::make<helper_class>(), 1010);
            helper->Hint_main();
            eng().scenes().replace(scene);
        });
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // helper unchecked.
        ASSERT_NE(helper, nullptr);
    }
    // Keeps the order of the children, which lets the burst test take all[0] as the earlier
    // emitter and all[1] as the later.
    std::vector<engine::ParticleEmitter*> emitters() {
        std::vector<engine::ParticleEmitter*> out;
        for (auto& c : helper->children())
            if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get())) out.push_back(e);
        return out;
    }

    helper_class* helper = nullptr;
};

// The first burst is due about 1.0 s in, the second, asked for at 0.5 s, at 1.5 s. The checks at
// about 1.1 s and 1.6 s fall just after each.
TEST_F(HelperTest, ASecondBurstWithinTheDelayReplacesThePendingOne) {
    size_t m = mark();
    later([this] { helper->parti_main({100, 200}, 1.0f); });
    game->run(0.5);
    later([this] { helper->parti_main({300, 400}, 1.0f); });
    auto all = emitters();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(helper->burstEmitter, all[1]);
    EXPECT_FALSE(all[0]->isActive());
    EXPECT_FALSE(all[1]->isActive());
    EXPECT_EQ(all[1]->position(), Vec2(300, 400));
    EXPECT_EQ(all[1]->globalZ(), 12);

    // The first one's time passes without a burst; the second's brings one.
    game->run(0.6);
    EXPECT_TRUE(soundsSince(m).empty());
    EXPECT_FALSE(all[1]->isActive());
    game->run(0.5);
    EXPECT_FALSE(all[0]->isActive());
    EXPECT_TRUE(all[1]->isActive());
    auto sounds = soundsSince(m);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == "Partica_1.mp3" || sounds[0] == "Partica_2.mp3") << sounds[0];
    // Runs well past both due times to show that the replaced burst does not turn up late.
    game->run(3.0);
    EXPECT_EQ(soundsSince(m).size(), 1u);
}

TEST_F(HelperTest, TheDelayedHandLoopsUntilHidden) {
    const Vec2 from{100, 200}, to{400, 700};
    later([&] { helper->one_way_hint(0.5f, from.x, from.y, to.x, to.y, 2.0f, 30.0f); });
    engine::Sprite* hand = helper->handPointer;
    EXPECT_EQ(hand->rotation(), 30.0f);
    EXPECT_EQ(hand->globalZ(), 10.0f);

    // Nothing to see for 2 s.
    double shown = now() + 2.0;
    // Stops half a frame early, so that rounding in the game time cannot make the loop check the
    // very frame on which the hand appears. The two frames after it then carry the time past the 2
    // s.
    while (now() + 1.0 / 120 < shown) {
        EXPECT_FALSE(hand->visible()) << "at " << now();
        game->frames(1);
    }
    game->frames(2);
    EXPECT_TRUE(hand->visible());

    // Then round and round: pop in, slide, pop out, pause, back (1.2 s a round).
    int rounds = 0, popped = 0;
    bool wasAtEnd = false;
    for (int i = 0; i < 5 * 72; ++i) {
        game->frames(1);
        if (hand->position() == to) wasAtEnd = true;
        // A round counts only on the first frame back at the start after reaching the end;
        // clearing the flag keeps the frames spent resting there from counting again.
        if (hand->position() == from && wasAtEnd) {
            ++rounds;
            wasAtEnd = false;
        }
        popped += hand->scaleX() == 0.0f;
    }
    // Five rounds' worth of frames are run, but sampling begins a little into the first one, so
    // four full returns are enough.
    EXPECT_GE(rounds, 4);
    EXPECT_GT(popped, 0);
    EXPECT_TRUE(hand->isRunningActions());

    later([this] { helper->hide_hint(); });
    // Longer than two rounds of 1.2 s, so a loop that had survived would show.
    game->run(3.0);
    EXPECT_FALSE(hand->visible());
    EXPECT_FALSE(hand->isRunningActions());
    EXPECT_EQ(helper->handBlinker->opacity(), 0);
}

TEST_F(HelperTest, TheSinglePulseStopsOtherActionsAndEndsAtScaleOne) {
    engine::Sprite* node = nullptr;
    later([&] {
        node = helper->addChild(engine::make<engine::Sprite>("Next.png"));
        node->setScale(0.5f);
        // An endless turn at 90 degrees a second gives the pulse something to stop; left running,
        // it would add 18 degrees in the 0.2 s between the two rotation checks.
        node->run(engine::act::repeatForever(engine::act::rotateBy(1.0f, 90)));
    });
    game->frames(2);
    later([&] { helper->Scale_in_out_once(node); });
    float rotation = node->rotation();
    game->run(0.2);
    EXPECT_NEAR(node->scaleX(), 0.93f, 1e-5);
    EXPECT_EQ(node->rotation(), rotation);
    game->run(0.2);
    // The node began at 0.5, so the pulse ends at 1 and does not restore the earlier scale.
    EXPECT_EQ(node->scaleX(), 1.0f);
    EXPECT_FALSE(node->isRunningActions());
}

TEST_F(HelperTest, SkeletonSlotAlphaNeverGoesBelowZero) {
    auto renderer = engine::SkeletonRenderer::create("Fire.json", "Fire.atlas", 1);
    ASSERT_NE(renderer->data(), nullptr);
    auto fire = renderer->makeAnimation();
    const std::string slot = renderer->data()->slots.front().name;
    Spine_Helper h;
    h.Sloat_opecity(fire.get(), slot, 0.4f);
    EXPECT_FLOAT_EQ(fire->slotAlpha(slot), 0.4f);
    h.Sloat_opecity(fire.get(), slot, -0.5f);
    EXPECT_FLOAT_EQ(fire->slotAlpha(slot), 0.0f);
    h.Show_Sloat(fire.get(), slot);
    EXPECT_FLOAT_EQ(fire->slotAlpha(slot), 1.0f);
    h.Hide_Sloat(fire.get(), slot);
    EXPECT_FLOAT_EQ(fire->slotAlpha(slot), 0.0f);
    const auto& idle = renderer->data()->animations.front();
    // A duration above zero is needed for the next check to mean anything, because an unknown
    // animation name yields 0.
    EXPECT_GT(idle.duration, 0.0f);
    EXPECT_FLOAT_EQ(h.GetANimatonDuration(fire.get(), idle.name), idle.duration);
    EXPECT_FLOAT_EQ(h.GetANimatonDuration(fire.get(), "no such animation"), 0.0f);
}

}  // namespace
