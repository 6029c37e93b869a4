// Keyed one-shot, repeating and per-frame schedules on nodes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/scene.h"
#include "frame_steps.h"

using namespace engine;
using frame_steps::RunningScene;

namespace {

// A node that raises a flag when it is destroyed, so a test can see the moment its last reference
// goes.
struct Dies : Node {
    explicit Dies(bool* dead) : dead_(dead) {}
    ~Dies() override { *dead_ = true; }
    // Points at a bool owned by the test, which must outlive the node.
    bool* dead_;
};

class Schedules : public RunningScene {
protected:
    // Not an owner: the scene's reference keeps the node alive, so a test that removes it and
    // still uses it takes a RefPtr first.
    Node* node = nullptr;
    std::vector<int> calls;  // frames of calls, counted from the fixture's start
    uint64_t base = 0;

    void SetUp() override {
        RunningScene::SetUp();
        node = scene->addChild(make<Node>());
        base = engine.frame();
    }
    // Frame numbers relative to base, so the first frame stepped after setting base counts as 1.
    int now() const { return static_cast<int>(engine.frame() - base); }
    // The closure reads base through the fixture when it is called, not when it is made, so moving
    // base also renumbers schedules made earlier.
    std::function<void()> record() {
        return [this] { calls.push_back(now()); };
    }
};

TEST_F(Schedules, OneShotFiresOnceOnTheFirstFrameAtOrAfterItsDelay) {
    struct Case {
        float delay;
        int frame;
    };
    // A delay is rounded up to whole frames of 1/60 s: 0.51 s is 30.6 frames and fires on frame
    // 31. Delay 0 still waits for the next frame.
    const Case cases[] = {{0, 1}, {1.0f / 60, 1}, {0.25f, 15}, {0.5f, 30}, {0.51f, 31}, {1.0f, 60}, {2.5f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        calls.clear();
        base = engine.frame();
        node->scheduleOnce("k", c.delay, record());
        // The 30 extra frames would show a second call.
        frames(c.frame + 30);
        EXPECT_EQ(calls, std::vector<int>{c.frame});
        EXPECT_FALSE(node->isScheduled("k"));
    }
}

TEST_F(Schedules, RepeatingCallsCountAndSpacing) {
    struct Case {
        const char* name;
        float interval;
        int repeats;
        float delay;
        std::vector<int> frames;
    };
    // The repeat count excludes the first call, so 2 gives three calls, 0 gives one and -1 never
    // ends. A delay of -1 means that the first call comes after one interval.
    const Case cases[] = {
        {"two more after one interval", 0.1f, 2, -1, {6, 12, 18}},
        // Call k is due at delay + k * interval: the first one waits for the next frame, the grid stays.
        {"first at once", 0.1f, 2, 0, {1, 6, 12}},
        {"every frame", 0, 3, -1, {1, 2, 3, 4}},
        {"one call after a delay", 0.25f, 0, 0.5f, {30}},
        {"forever", 0.25f, -1, -1, {15, 30, 45, 60, 75, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        base = engine.frame();
        std::vector<float> elapsed;
        node->scheduleRepeat(
            "r", c.interval,
            [&](float dt) {
                calls.push_back(now());
                elapsed.push_back(dt);
            },
            c.repeats, c.delay);
        frames(100);
        EXPECT_EQ(calls, c.frames);
        for (float e : elapsed) EXPECT_GT(e, 0);
        // The endless case is still scheduled here, and its callback refers to elapsed, which ends
        // with this loop pass.
        node->unschedule("r");
    }
}

TEST_F(Schedules, RepeatingCallbackGetsTheTimeSinceItsLastCall) {
    std::vector<float> elapsed;
    // Two repeats make three calls, at 1, 2 and 3 s. The 200 frames last about 3.33 s, and each
    // call gets about 1 s, not the step of one frame.
    node->scheduleRepeat("poll", 1.0f, [&](float dt) { elapsed.push_back(dt); }, 2);
    frames(200);
    ASSERT_EQ(elapsed.size(), 3u);
    for (float e : elapsed) EXPECT_NEAR(e, 1.0f, 1e-3f);
}

TEST_F(Schedules, SchedulingAKeyAgainReplacesIt) {
    int first = 0;
    node->scheduleOnce("k", 0.5f, [&] { ++first; });
    frames(10);
    node->scheduleOnce("k", 1.0f, record());
    EXPECT_TRUE(node->isScheduled("k"));
    frames(100);
    EXPECT_EQ(first, 0);
    // The new delay counts from the replacement: 10 frames already run plus 60 gives 70.
    EXPECT_EQ(calls, std::vector<int>{70});
    // A one-shot replacing a repeating schedule under the same key stops the repeats.
    calls.clear();
    node->scheduleRepeat("k", 0.1f, [&](float) { ++first; });
    node->scheduleOnce("k", 0.2f, record());
    frames(60);
    EXPECT_EQ(first, 0);
    // 110 frames had passed when the key was replaced, and 0.2 s adds 12.
    EXPECT_EQ(calls, std::vector<int>{122});
}

TEST_F(Schedules, CallbacksMayChangeTheirOwnAndOtherKeys) {
    // Replacing its own key from inside: the repeat stops, the new one-shot
    // counts from this frame.
    int repeats = 0;
    // Due on frame 6; the one-shot it puts in its own place follows 30 frames later, on 36.
    node->scheduleRepeat("k", 0.1f, [&](float) {
        ++repeats;
        node->scheduleOnce("k", 0.5f, record());
    });
    // Unscheduling another key that is due in the same frame.
    int otherCalls = 0;
    // Both come due on frame 12. The expected zero for "b" needs "a", scheduled first, to run
    // first and its unscheduling to count within that frame.
    node->scheduleOnce("a", 0.2f, [&] { node->unschedule("b"); });
    node->scheduleOnce("b", 0.2f, [&] { ++otherCalls; });
    // Unscheduling itself on its third call.
    int selfCalls = 0;
    // With interval 0 this runs on frames 1, 2 and 3, then must stay silent for the remaining 97.
    node->scheduleRepeat("self", 0, [&](float) {
        if (++selfCalls == 3) node->unschedule("self");
    });
    // Scheduling with delay 0 from a callback: the next frame.
    node->scheduleOnce("chain", 0, [&] { node->scheduleOnce("next", 0, record()); });
    frames(100);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(calls, (std::vector<int>{2, 36}));
}

TEST_F(Schedules, PerFrameUpdateGetsEachFramesStep) {
    std::vector<float> dts;
    node->scheduleUpdate([&](float dt) { dts.push_back(dt); });
    frames(5);
    node->unscheduleUpdate();
    frames(5);
    // Compared exactly: the step must arrive unchanged, and nothing may be added in the five
    // frames after unscheduling.
    EXPECT_EQ(dts, std::vector<float>(5, frame_steps::kDt));
}

TEST_F(Schedules, PausedNodesStandStill) {
    node->scheduleOnce("k", 0.5f, record());
    frames(10);
    node->pause();
    frames(20);
    EXPECT_TRUE(calls.empty());
    node->resume();
    frames(40);
    // 10 frames before the pause and 20 after it make up the 0.5 s; the 20 paused ones only move
    // the frame number to 50.
    EXPECT_EQ(calls, std::vector<int>{50});
}

TEST_F(Schedules, RemovalWithCleanupStopsThemForGood) {
    // Without this reference the removal could destroy the node that the following lines use.
    RefPtr<Node> keep(node);
    node->scheduleOnce("k", 0.2f, record());
    node->scheduleUpdate([&](float) { calls.push_back(-1); });
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("k"));
    // Back in a running scene, a schedule that had merely been paused would go on and record a
    // call.
    scene->addChild(keep);
    frames(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Schedules, RemovalWithoutCleanupPausesThemOutOfTheScene) {
    RefPtr<Node> keep(node);
    node->scheduleOnce("k", 0.5f, record());
    frames(10);
    node->removeFromParent(false);
    frames(20);
    EXPECT_TRUE(calls.empty());
    scene->addChild(keep);
    frames(40);
    // 10 frames in the scene, 20 outside that do not count, then the 20 still owed.
    EXPECT_EQ(calls, std::vector<int>{50});
}

TEST_F(Schedules, CallbackMayRemoveItsOwnNode) {
    bool dead = false, later = false;
    auto* n = scene->addChild(make<Dies>(&dead));
    // The scene holds the only lasting reference, so this callback leads to the death of the node
    // whose schedule is running.
    n->scheduleOnce("go", 0.1f, [&] { n->removeFromParent(true); });
    n->scheduleOnce("same frame", 0.1f, [&] { later = true; });
    // This action is due on frame 6 too, so actions as well as schedules must stop with the node.
    n->run(act::sequence(act::delay(0.1f), act::call([&] { later = true; })));
    frames(6);
    EXPECT_TRUE(dead);
    EXPECT_FALSE(later);
    // Steps on after the node's death, when nothing may reach for it any more.
    frames(10);
}

TEST_F(Schedules, TimeCountsOnlyWhileTheirSceneRuns) {
    node->scheduleOnce("k", 0.5f, record());
    frames(10);
    engine.scenes().push(make<Scene>());
    frames(30);  // the push applies at the end of frame 11; from then on this scene stands still
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(engine.scenes().pop());
    frames(30);
    EXPECT_EQ(calls, std::vector<int>{60});  // 11 frames before, 19 after the pop applied in frame 41
}

}  // namespace
