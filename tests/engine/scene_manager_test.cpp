// Scene changes: at once, through a fade, and on the stack.
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/engine.h"
#include "engine/scene/sprite.h"
#include "frame_steps.h"

using namespace engine;
using frame_steps::kDt;

namespace {

// Drives an engine's SceneManager in fixed frames and checks which scene runs, which is drawn and
// when an old one is released. A change is requested first and takes effect at the end of a frame,
// so the tests ask, step and then look. Release shows through a node that sets a flag when
// destroyed, which works only once the test has dropped its own reference to the scene. The
// fixture also records each scene entered, in order.
struct Dies : Node {
    explicit Dies(bool* dead) : dead_(dead) {}
    ~Dies() override { *dead_ = true; }
    bool* dead_;
};

class SceneChanges : public ::testing::Test {
protected:
    // Has to come before scenes, which refers into it; members are built in the order they are
    // declared.
    Engine engine{{}, nullptr, nullptr, nullptr};
    SceneManager& scenes = engine.scenes();
    std::vector<Scene*> entered;

    void SetUp() override {
        // Set before a test runs its first scene, so that scene is recorded too.
        scenes.onSceneEntered = [this](Scene* s) { entered.push_back(s); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

TEST_F(SceneChanges, ReplaceAtOnceReleasesTheOldScene) {
    bool oldDead = false;
    auto first = make<Scene>();
    first->addChild(make<Dies>(&oldDead));
    scenes.runFirst(first);
    frames(1);
    Scene* a = first.get();
    // Gives up the test's reference, or the old scene could not die on the change. The plain
    // pointer stays for comparing addresses only.
    first = nullptr;
    auto next = make<Scene>();
    scenes.replace(next);
    EXPECT_EQ(scenes.running(), a);  // takes effect at the end of the frame
    frames(1);
    EXPECT_TRUE(oldDead);
    EXPECT_EQ(scenes.running(), next.get());
    EXPECT_FALSE(scenes.inTransition());
    EXPECT_EQ(scenes.depth(), 1u);
    EXPECT_EQ(entered, (std::vector<Scene*>{a, next.get()}));
}

TEST_F(SceneChanges, FadeRunsBothScenesThenReleasesTheOld) {
    bool oldDead = false;
    int oldTicks = 0, newTicks = 0;
    {
        auto a = make<Scene>();
        a->addChild(make<Dies>(&oldDead))->scheduleUpdate([&](float) { ++oldTicks; });
        scenes.runFirst(a);
    }
    frames(1);
    auto b = make<Scene>();
    b->addChild(make<Node>())->scheduleUpdate([&](float) { ++newTicks; });
    scenes.replace(b, 0.5f);
    frames(1);  // the fade starts at the end of this frame; the new scene has entered
    ASSERT_TRUE(scenes.inTransition());
    EXPECT_EQ(scenes.running(), b.get());
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered.back(), b.get());
    // The old scene also ticked before the fade, so its count starts over. The new one has entered
    // but not ticked yet and needs no reset.
    oldTicks = 0;
    // The fade of 0.5 s takes 30 frames, so this stops one short of the end with both scenes still
    // updating.
    frames(29);
    EXPECT_FALSE(oldDead);
    EXPECT_TRUE(scenes.inTransition());
    EXPECT_EQ(oldTicks, 29);
    EXPECT_EQ(newTicks, 29);
    frames(1);  // 0.5 s after the fade began
    EXPECT_TRUE(oldDead);
    EXPECT_FALSE(scenes.inTransition());
    EXPECT_EQ(scenes.outgoing(), nullptr);
    EXPECT_EQ(scenes.depth(), 1u);
}

TEST_F(SceneChanges, InputWaitsOutTheFade) {
    int touches = 0, keys = 0;
    // Both scenes get the same listeners and share the counters, so a zero means that neither side
    // of the fade heard anything.
    auto listen = [&](Scene* s) {
        auto* n = s->addChild(make<Node>());
        n->addListener(make<TouchesListener>())->onBegan = [&](const std::vector<Touch>&) { ++touches; };
        n->addListener(make<KeyListener>())->onReleased = [&](int) { ++keys; };
    };
    auto a = make<Scene>();
    listen(a.get());
    scenes.runFirst(a);
    a = nullptr;
    frames(1);
    auto b = make<Scene>();
    listen(b.get());
    scenes.replace(b, 0.5f);
    frames(1);
    for (int i = 0; i < 29; ++i) {
        // Each frame uses a new finger id, so a touch left over from an earlier frame cannot be
        // what keeps the listeners quiet.
        engine.input().queueTouch(TouchPhase::Began, i, {100, 100});
        engine.input().queueTouch(TouchPhase::Ended, i, {100, 100});
        engine.input().queueKey(kKeyBack);
        frames(1);
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    frames(1);  // the fade ends in this frame; input flows again from the next
    engine.input().queueTouch(TouchPhase::Began, 99, {100, 100});
    engine.input().queueKey(kKeyBack);
    frames(1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(SceneChanges, FadeDarkensTheOldSceneThenClearsOverTheNew) {
    auto a = make<Scene>();
    auto* oldPicture = a->addChild(make<Sprite>(make<Texture>("a", 64, 64)));
    scenes.runFirst(a);
    a = nullptr;
    frames(1);
    auto b = make<Scene>();
    auto* newPicture = b->addChild(make<Sprite>(make<Texture>("b", 64, 64)));
    scenes.replace(b, 0.5f);
    frames(1);

    struct Frame {
        bool old = false, fresh = false;
        int overlay = -1;  // alpha of the black cover, -1 for none
    };
    std::vector<Frame> seen;
    for (int i = 0; i < 31; ++i) {
        Frame f;
        // The list is built before the step, so seen[0] shows the fade with no time gone.
        for (const auto& cmd : engine.buildDrawList()) {
            // The cover is the command that belongs to no node. The old picture is compared only
            // while there is an outgoing scene, because after that its pointer is stale.
            if (cmd.node == nullptr && !cmd.verts.empty()) f.overlay = cmd.verts[0].a;
            else if (scenes.outgoing() && cmd.node == oldPicture) f.old = true;
            else if (cmd.node == newPicture) f.fresh = true;
        }
        seen.push_back(f);
        frames(1);
    }
    // seen[i] is drawn i frames into the fade: first half the old scene under a
    // growing cover, second half the new one under a shrinking cover, then the new one alone.
    for (int i = 1; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen[i].old);
        EXPECT_FALSE(seen[i].fresh);
        EXPECT_GT(seen[i].overlay, seen[i - 1].overlay);
    }
    // An even rise over 15 frames would give 255 * 14 / 15 = 238 here, a little above the bound.
    EXPECT_GE(seen[14].overlay, 230);
    for (int i = 15; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(seen[i].old);
        EXPECT_TRUE(seen[i].fresh);
        // Frame 15 is the turning point, with the cover at its full 255. It is darker than frame
        // 14, so the falling check can only start with 16.
        if (i > 15) {
            EXPECT_LT(seen[i].overlay, seen[i - 1].overlay);
        }
    }
    EXPECT_EQ(seen[15].overlay, 255);
    EXPECT_TRUE(seen[30].fresh);
    EXPECT_EQ(seen[30].overlay, -1);
}

TEST_F(SceneChanges, PushAndPopWalkTheStack) {
    bool pushedDead = false;
    auto a = make<Scene>();
    scenes.runFirst(a);
    frames(1);
    {
        auto b = make<Scene>();
        b->addChild(make<Dies>(&pushedDead));
        scenes.push(b);
        frames(1);
        EXPECT_EQ(scenes.running(), b.get());
    }
    EXPECT_EQ(scenes.depth(), 2u);
    // A scene beneath another is kept on the stack but does not run until the one above is popped.
    EXPECT_FALSE(a->isRunning());
    // The test's own reference ended with the block, so the stack now keeps the pushed scene
    // alive. After the pop this pointer serves only for the comparison with entered.
    Scene* b = scenes.running();

    EXPECT_TRUE(scenes.pop());
    frames(1);
    EXPECT_TRUE(pushedDead);
    EXPECT_EQ(scenes.running(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(scenes.depth(), 1u);

    // Nothing beneath: the running scene stays.
    EXPECT_FALSE(scenes.pop());
    frames(1);
    EXPECT_EQ(scenes.running(), a.get());
    EXPECT_EQ(scenes.depth(), 1u);
    // a is there twice, since coming back to a scene through pop counts as entering it again.
    EXPECT_EQ(entered, (std::vector<Scene*>{a.get(), b, a.get()}));
}

TEST_F(SceneChanges, PopInTheFrameOfAPushCancelsIt) {
    bool pushedDead = false;
    auto a = make<Scene>();
    scenes.runFirst(a);
    frames(1);
    {
        auto b = make<Scene>();
        b->addChild(make<Dies>(&pushedDead));
        scenes.push(b);
    }
    // The push is still waiting, so depth() alone would not explain the true result: pop takes
    // back the request, and the pushed scene is released without having run.
    EXPECT_TRUE(scenes.pop());
    frames(1);
    EXPECT_TRUE(pushedDead);
    EXPECT_EQ(scenes.running(), a.get());
    EXPECT_EQ(scenes.depth(), 1u);
}

TEST_F(SceneChanges, ANewChangeEndsTheFadeInProgress) {
    bool aDead = false, bDead = false;
    {
        auto a = make<Scene>();
        a->addChild(make<Dies>(&aDead));
        scenes.runFirst(a);
    }
    frames(1);
    {
        auto b = make<Scene>();
        b->addChild(make<Dies>(&bDead));
        scenes.replace(b, 0.5f);
    }
    // One frame to start the fade and nine into it, well short of the 30 it needs.
    frames(10);
    auto c = make<Scene>();
    scenes.replace(c, 0.5f);
    // The first fade is cut short: a, which was on its way out, is released now, and b takes its
    // place as the outgoing scene.
    frames(1);
    EXPECT_TRUE(aDead);
    EXPECT_FALSE(bDead);
    EXPECT_NE(scenes.outgoing(), nullptr);
    // The second fade runs its full 30 frames from its own start, and b is released at the end.
    frames(30);
    EXPECT_TRUE(bDead);
    EXPECT_EQ(scenes.running(), c.get());
}

}  // namespace
