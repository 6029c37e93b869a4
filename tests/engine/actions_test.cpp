// Actions at frame granularity: when they end, where they end, easing, and
// what happens to the tree when they remove or stop things.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/actions/easing.h"
#include "engine/scene/sprite.h"
#include "frame_steps.h"

using namespace engine;
using frame_steps::RunningScene;

namespace {

// A custom action that is not a TimedAction: it ends after `seconds` of steps
// and gives back the time it did not use, as any action must.
class Timer : public Action {
public:
    explicit Timer(float seconds) : seconds_(seconds) {}
    void start(Node* t) override {
        // The base class has to learn the target before the timer's own state is reset.
        Action::start(t);
        // A repeat starts the same Timer again, so the count must go back to zero; otherwise the
        // second run would be over at once.
        elapsed_ = 0;
    }
    float step(float dt) override {
        elapsed_ += dt;
        // Zero means that the whole step was used. Timer(0) gives back all of dt, so the action
        // after it in a sequence loses nothing. Because isDone() accepts a sum slightly short, the
        // result can be a hair below zero.
        return isDone() ? elapsed_ - seconds_ : 0.0f;
    }
    // The margin absorbs float rounding: several steps of 1/60 s can add up to just under the
    // duration, and the timer would otherwise need one more frame.
    bool isDone() const override { return elapsed_ + 1e-4f >= seconds_; }
    // A negative value says that the length is not fixed, which makes a sequence or repeat holding
    // this timer step its parts one by one.
    float duration() const override { return -1; }

private:
    float seconds_, elapsed_ = 0;
};

// Reports its own destruction through the flag, so a test can tell a freed node from one merely
// taken out of the tree. The flag must outlive the node.
struct Dies : Node {
    explicit Dies(bool* dead) : dead_(dead) {}
    ~Dies() override { *dead_ = true; }
    bool* dead_;
};

class Actions : public RunningScene {
protected:
    // The scene owns this node, so a test that takes it out of the tree needs its own RefPtr to go
    // on using it.
    Node* node = nullptr;
    void SetUp() override {
        // Must come first, since the scene that the node is added to is set up there.
        RunningScene::SetUp();
        node = scene->addChild(make<Node>());
    }
};

// ---- when actions end ---------------------------------------------------------

struct EndFrameCase {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture anything. Calling it builds
    // a fresh action for every run.
    ActionPtr (*make)();
    int frames;  // frames from the first step to the end, inclusive
};

// The expected count is the total duration times 60, rounded up, and at least 1 because even an
// instant needs one step. Four pictures of 0.15 s last 0.6 s, so 36 frames; the 0.05 s timer plus
// a 0.5 s move last 0.55 s, so 33.
const EndFrameCase kEndFrames[] = {
    {"move 0.5", [] { return act::moveTo(0.5f, {100, 0}); }, 30},
    {"move 1.0", [] { return act::moveTo(1.0f, {100, 0}); }, 60},
    {"move 0.25", [] { return act::moveTo(0.25f, {100, 0}); }, 15},
    {"zero delay", [] { return act::delay(0); }, 1},
    {"two halves", [] { return act::sequence(act::moveBy(0.5f, {10, 0}), act::moveBy(0.5f, {10, 0})); }, 60},
    // Without hand-over the second step would start a frame late and end at 61.
    {"uneven halves", [] { return act::sequence(act::moveBy(0.51f, {10, 0}), act::moveBy(0.49f, {10, 0})); }, 60},
    {"instants between delays",
     [] { return act::sequence(act::delay(0.3f), act::show(), act::call([] {}), act::delay(0.2f)); }, 30},
    {"only instants", [] { return act::sequence(act::show(), act::hide(), act::call([] {})); }, 1},
    {"repeat 3", [] { return act::repeat(act::moveBy(0.25f, {10, 0}), 3); }, 45},
    {"repeat of uneven steps",
     [] { return act::repeat(act::sequence(act::delay(0.51f), act::delay(0.49f)), 2); }, 120},
    {"spawn takes the longest", [] { return act::spawn(act::moveTo(0.5f, {1, 1}), act::fadeTo(1.0f, 10)); }, 60},
    {"bounce-out", [] { return act::bounceOut(act::moveTo(1.0f, {100, 0})); }, 60},
    {"back-in-out", [] { return act::backInOut(act::scaleTo(1.0f, 2)); }, 60},
    {"ease-in-out", [] { return act::easeInOut(act::fadeOut(1.0f), 2); }, 60},
    {"jump", [] { return act::jumpTo(0.5f, {50, 0}, 30, 2); }, 30},
    {"animate 4 x 0.15", [] { return act::animate({"a.png", "b.png", "c.png", "d.png"}, 0.15f); }, 36},
    // Stepped composites (a part without a fixed duration) hand over time the same way.
    {"stepped sequence",
     [] { return act::sequence(act::moveBy(0.51f, {1, 0}), ActionPtr(new Timer(0)), act::moveBy(0.49f, {1, 0})); },
     60},
    {"stepped sequence with a custom timer first",
     [] { return act::sequence(ActionPtr(new Timer(0.05f)), act::moveBy(0.5f, {1, 0})); }, 33},
    {"stepped repeat", [] { return act::repeat(ActionPtr(new Timer(4.0f / 60)), 3); }, 12},
};

TEST_F(Actions, EndOnTheFirstFrameAtOrAfterTheirDuration) {
    for (const auto& c : kEndFrames) {
        SCOPED_TRACE(c.name);
        // A sprite and not a plain node, because the animate case changes pictures. Each case gets
        // its own, so nothing carries over from the one before.
        auto* n = scene->addChild(make<Sprite>());
        n->run(c.make());
        EXPECT_EQ(framesUntilIdle(n), c.frames);
    }
}

TEST_F(Actions, RunDuringAFrameFirstStepInTheNext) {
    Vec2 seen;
    // The call fires in frame 6; the move it starts steps from frame 7 and ends 30 frames later.
    node->run(act::sequence(act::delay(0.1f), act::call([&] {
                                node->run(act::moveTo(0.5f, {60, 0}));
                            }),
                            act::call([&] { seen = node->position(); })));
    // The delay of 0.1 s ends in frame 6. The second call in the same sequence runs in that frame
    // too, so it sees the node before the new move has taken a step.
    frames(6);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_EQ(seen, Vec2(0, 0));
    // Frame 35 is the 29th step of a 30-step move, so it must still be running; the next frame
    // ends it exactly on the target.
    frames(29);
    EXPECT_TRUE(node->isRunningActions());
    frames(1);
    EXPECT_FALSE(node->isRunningActions());
    EXPECT_EQ(node->position(), Vec2(60, 0));
}

TEST_F(Actions, LeftOverTimeGoesToTheNextStep) {
    // Each of these moves at 100 units/s throughout, so x = 100 t on every frame
    // only if no step boundary loses or gains time.
    struct Case {
        const char* name;
        ActionPtr (*make)();
        int frames;
    };
    // The repeat lasts 5 x 0.355 = 1.775 s, or 106.5 frames, so 106 is the last frame on which the
    // node is still moving. The endless one crosses 28 run boundaries in its 600 frames.
    const Case cases[] = {
        {"sequence", [] { return act::sequence(act::moveBy(0.51f, {51, 0}), act::moveBy(0.49f, {49, 0})); }, 60},
        {"stepped sequence",
         [] { return act::sequence(act::moveBy(0.51f, {51, 0}), ActionPtr(new Timer(0)), act::moveBy(0.49f, {49, 0})); },
         60},
        {"repeat", [] { return act::repeat(act::moveBy(0.355f, {35.5f, 0}), 5); }, 106},
        {"repeat forever", [] { return act::repeatForever(act::moveBy(0.355f, {35.5f, 0})); }, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = scene->addChild(make<Node>());
        n->run(c.make());
        for (int f = 1; f <= c.frames; ++f) {
            frames(1);
            // One frame is worth about 1.67 units, far more than the tolerance, so a single lost
            // or doubled step shows at once. ASSERT stops at the first wrong frame, as all later
            // ones would be off as well.
            ASSERT_NEAR(n->position().x, 100.0f * f / 60, 2e-3f) << "frame " << f;
        }
    }
}

TEST(ActionsAtOtherFrameSteps, SumsThatFallShortStillEndOnTime) {
    // Three steps of 0.1f add up to a hair less than 0.3f; a host whose frames
    // are not 1/60 s must not see everything end a frame late.
    Engine e({}, nullptr, nullptr, nullptr);
    auto scene = make<Scene>();
    e.scenes().runFirst(scene);
    // One step goes by before the nodes are added, so the three steps counted below fall on a
    // scene that is already running.
    e.step(0.1f);
    auto* n = scene->addChild(make<Node>());
    n->run(act::moveTo(0.3f, {30, 0}));
    auto* seq = scene->addChild(make<Node>());
    // Tests the same shortfall inside a composite, where it could arise both at the boundary
    // between the delays and at the end.
    seq->run(act::sequence(act::delay(0.1f), act::delay(0.2f)));
    bool fired = false;
    // Scheduled callbacks are held to the same rule as actions.
    n->scheduleOnce("k", 0.3f, [&] { fired = true; });
    // Exactly three steps and no spare one, so anything that ends a frame late fails the checks
    // below.
    for (int i = 0; i < 3; ++i) e.step(0.1f);
    EXPECT_FALSE(n->isRunningActions());
    EXPECT_FALSE(seq->isRunningActions());
    EXPECT_EQ(n->position().x, 30);
    EXPECT_TRUE(fired);
}

// ---- where they end --------------------------------------------------------------

struct EndValueCase {
    const char* name;
    // Puts the node into the state the action starts from; this matters for the relative actions,
    // whose end depends on it.
    void (*setup)(Node&);
    ActionPtr (*make)();
    void (*check)(const Node&);
};

// For rows that start from a fresh node. The test calls setup without a null check, so every row
// needs a function.
void none(Node&) {}

// The checks compare exactly, without a tolerance. Expected values of relative actions are
// therefore written as the same float sum or product, such as 0.9f * 1.7f, and not as a rounded
// decimal.
const EndValueCase kEndValues[] = {
    {"moveTo", none, [] { return act::moveTo(0.37f, {123.456f, 78.9f}); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(123.456f, 78.9f)); }},
    {"moveBy", [](Node& n) { n.setPosition(10.1f, 20.3f); }, [] { return act::moveBy(0.35f, {0.7f, 0.3f}); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10.1f, 20.3f) + Vec2(0.7f, 0.3f)); }},
    {"scaleTo", none, [] { return act::scaleTo(0.3f, 0.3f); },
     [](const Node& n) {
         // A single factor has to reach both axes.
         EXPECT_EQ(n.scaleX(), 0.3f);
         EXPECT_EQ(n.scaleY(), 0.3f);
     }},
    {"scaleBy", [](Node& n) { n.setScale(0.9f, 1.1f); }, [] { return act::scaleBy(0.3f, 1.7f, 0.5f); },
     [](const Node& n) {
         // The factors multiply the scale the node had at the start, each on its own axis: 0.9 by
         // 1.7 and 1.1 by 0.5.
         EXPECT_EQ(n.scaleX(), 0.9f * 1.7f);
         EXPECT_EQ(n.scaleY(), 1.1f * 0.5f);
     }},
    {"rotateBy", [](Node& n) { n.setRotation(12.5f); }, [] { return act::rotateBy(0.3f, 33.3f); },
     [](const Node& n) { EXPECT_EQ(n.rotation(), 12.5f + 33.3f); }},
    {"fadeTo", none, [] { return act::fadeTo(0.37f, 200); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 200); }},
    {"fadeOut", none, [] { return act::fadeOut(0.75f); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
    {"fadeIn", [](Node& n) { n.setOpacity(0); }, [] { return act::fadeIn(0.75f); },
     [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
    {"tintTo", none, [] { return act::tintTo(0.4f, {1, 2, 3}); },
     [](const Node& n) { EXPECT_EQ(n.color(), (Color3{1, 2, 3})); }},
    {"jumpTo lands on the target", [](Node& n) { n.setPosition(3, 4); },
     [] { return act::jumpTo(0.3f, {200.7f, 300.1f}, 100, 3); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(200.7f, 300.1f)); }},
    {"jumpBy", [](Node& n) { n.setPosition(3, 4); }, [] { return act::jumpBy(0.3f, {0.1f, 0.2f}, 50, 1); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(3, 4) + Vec2(0.1f, 0.2f)); }},
    {"place and show", [](Node& n) { n.setVisible(false); },
     [] { return act::sequence(act::place({7.5f, 8.5f}), act::show()); },
     [](const Node& n) {
         EXPECT_EQ(n.position(), Vec2(7.5f, 8.5f));
         EXPECT_TRUE(n.visible());
     }},
    {"bounce-out move", none, [] { return act::bounceOut(act::moveTo(0.7f, {321.123f, 55.5f})); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(321.123f, 55.5f)); }},
    {"back-in-out scale", none, [] { return act::backInOut(act::scaleTo(0.5f, 0.85f)); },
     [](const Node& n) { EXPECT_EQ(n.scaleX(), 0.85f); }},
    {"ease-in-out fade", none, [] { return act::easeInOut(act::fadeTo(0.5f, 77), 2.5f); },
     [](const Node& n) { EXPECT_EQ(n.opacity(), 77); }},
    {"bounce-out spawn", [](Node& n) { n.setScale(0); },
     [] { return act::bounceOut(act::spawn(act::scaleTo(2, 0.83f), act::moveTo(2, {258.3f, 879.1f}))); },
     [](const Node& n) {
         // The easing wraps the whole spawn, so every part of it must still land on its own
         // target.
         EXPECT_EQ(n.scaleX(), 0.83f);
         EXPECT_EQ(n.position(), Vec2(258.3f, 879.1f));
     }},
    {"back-in-out sequence", none,
     [] { return act::backInOut(act::sequence(act::moveTo(0.3f, {10, 10}), act::moveTo(0.3f, {-4.4f, 9.9f}))); },
     [](const Node& n) { EXPECT_EQ(n.position(), Vec2(-4.4f, 9.9f)); }},
    {"repeat restarts from the new state", [](Node& n) { n.setPosition(0.1f, 0); },
     [] { return act::repeat(act::moveBy(0.2f, {0.1f, 0}), 7); },
     [](const Node& n) {
         // Each run starts where the previous one ended, so the expected value is built by the
         // same seven float additions. A single 0.1f + 7 * 0.1f could round differently.
         float x = 0.1f;
         for (int i = 0; i < 7; ++i) x += 0.1f;
         EXPECT_EQ(n.position().x, x);
     }},
    {"rotate there and back", none,
     [] {
         // Ends where it began after passing both sides of zero, so a remainder left by any of the
         // four turns would show.
         return act::sequence(act::rotateTo(0.2f, -10), act::rotateTo(0.2f, 0), act::rotateTo(0.2f, 10),
                              act::rotateTo(0.2f, 0));
     },
     [](const Node& n) { EXPECT_EQ(n.rotation(), 0); }},
};

TEST_F(Actions, EndExactlyAtTheirEndValues) {
    for (const auto& c : kEndValues) {
        SCOPED_TRACE(c.name);
        auto* n = scene->addChild(make<Node>());
        // Setup has to come before run(), because the action takes its starting values from the
        // node.
        c.setup(*n);
        n->run(c.make());
        // The longest row lasts 2 s, or 120 frames, so 200 leaves room while still catching an
        // action that never ends.
        ASSERT_LE(framesUntilIdle(n), 200);
        c.check(*n);
    }
}

// ---- easing ------------------------------------------------------------------

TEST(Easing, CurvesFollowTheirFormulas) {
    struct Case {
        const char* name;
        // Takes only the time, so the in-out curve, which also needs a rate, is wrapped in a
        // lambda that fixes it.
        double (*curve)(double);
        double t, expected;
    };
    // The bounce values follow from its parabolas: at 0.5 it is 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
    // = 0.765625. In-out with rate 2 gives 0.5 * (2 * 0.25)^2 = 0.125 at a quarter, and its mirror
    // image, 0.875, at three quarters.
    const Case cases[] = {
        {"bounce 0", ease::bounceOut, 0, 0},
        {"bounce first arc", ease::bounceOut, 0.2, 7.5625 * 0.04},
        {"bounce second arc", ease::bounceOut, 0.5, 0.765625},
        {"bounce third arc", ease::bounceOut, 0.9, 0.988125},
        {"bounce 1", ease::bounceOut, 1, 1},
        {"back pulls below 0", ease::backInOut, 0.25, -0.0996818},
        {"back half way", ease::backInOut, 0.5, 0.5},
        {"back overshoots 1", ease::backInOut, 0.75, 1.0996818},
        {"back 1", ease::backInOut, 1, 1},
        {"in-out 2, a quarter", [](double t) { return ease::inOut(t, 2); }, 0.25, 0.125},
        {"in-out 2, three quarters", [](double t) { return ease::inOut(t, 2); }, 0.75, 0.875},
        {"in-out 3, half", [](double t) { return ease::inOut(t, 3); }, 0.5, 0.5},
        {"in-out 2.5, 1", [](double t) { return ease::inOut(t, 2.5); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-6);
        // At the end the tolerance is not enough: a curve that stopped a hair below 1 would leave
        // an eased action beside its target.
        if (c.t == 1) {
            EXPECT_EQ(c.curve(c.t), 1.0);
        }
    }
}

TEST_F(Actions, EasedActionsFollowTheCurveOnTheWay) {
    struct Case {
        const char* name;
        ActionPtr (*make)();
        int frames;
        float x;
    };
    // Each move covers 100 units in 60 frames, so x is 100 times the curve at frames / 60. After
    // 15 frames the back-in-out curve stands at -0.0996818, which puts the node at -9.96818.
    const Case cases[] = {
        {"linear", [] { return act::moveTo(1, {100, 0}); }, 15, 25},
        {"bounce-out", [] { return act::bounceOut(act::moveTo(1, {100, 0})); }, 30, 76.5625f},
        {"back-in-out goes back first", [] { return act::backInOut(act::moveTo(1, {100, 0})); }, 15, -9.96818f},
        {"back-in-out overshoots", [] { return act::backInOut(act::moveTo(1, {100, 0})); }, 45, 109.96818f},
        {"ease-in-out", [] { return act::easeInOut(act::moveTo(1, {100, 0}), 2); }, 15, 12.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = scene->addChild(make<Node>());
        n->run(c.make());
        frames(c.frames);
        EXPECT_NEAR(n->position().x, c.x, 0.01f);
    }
}

// ---- rotate to the short way ----------------------------------------------------------

TEST_F(Actions, RotateToTakesTheShortWayAndEndsOnTheTarget) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. A start of 720 counts
    // as 0, hence 5 on the way to 10. For an exact half turn the sign of the difference decides: 0
    // to 180 passes 90 going up, while 90 to -90 passes 0 going down.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 180, 90}, {360, 180, 90}, {-170, 170, -180}, {720, 10, 5}, {90, -90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto* n = scene->addChild(make<Node>());
        n->setRotation(c.from);
        n->run(act::rotateTo(1, c.to));
        frames(30);
        EXPECT_NEAR(n->rotation(), c.halfway, 0.01f);
        frames(30);
        EXPECT_FALSE(n->isRunningActions());
        // The end is the angle asked for and not an equivalent one: from 350 the node passes 360
        // but finishes at 10, not 370.
        EXPECT_EQ(n->rotation(), c.to);
    }
}

TEST_F(Actions, RotatingToAHalfAndAFullTurnKeepsTurningForward) {
    // A clock hand: to 180 and on to 360, ten times over, is ten turns forward.
    node->run(act::repeat(act::sequence(act::rotateTo(0.1f, 180), act::rotateTo(0.1f, 360)), 10));
    float turned = 0, last = node->rotation();
    // Twenty turns of 0.1 s take 120 frames; the limit of 130 keeps the loop finite if the action
    // does not end.
    for (int i = 0; i < 130 && node->isRunningActions(); ++i) {
        frames(1);
        // Folds the change into -180 to 180, so that starting again from 0 after reaching 360 does
        // not count as a turn back. Going from 360 to 30 is -330 as a plain difference, but 30
        // here, which is the real movement of one frame.
        float step = std::remainder(node->rotation() - last, 360.0f);
        EXPECT_GE(step, 0) << "frame " << i;
        turned += step;
        last = node->rotation();
    }
    EXPECT_FALSE(node->isRunningActions());
    // Ten full turns of 360 degrees. Had any half turn gone backwards, the sum would fall short.
    EXPECT_NEAR(turned, 3600, 0.01f);
}

// ---- endless actions ---------------------------------------------------------------------

TEST_F(Actions, FrameAnimationLoopsForever) {
    auto* s = scene->addChild(make<Sprite>("start.png"));
    s->run(act::repeatForever(act::animate({"a.png", "b.png", "c.png", "d.png"}, 0.15f)));
    // Picture i shows from i * 0.15 s, i.e. every 9 frames, round again every 36.
    struct At {
        int frame;
        const char* picture;
    };
    const At checks[] = {{1, "a.png"},   {8, "a.png"},   {9, "b.png"},   {18, "c.png"},  {27, "d.png"},
                         {35, "d.png"},  {36, "a.png"},  {45, "b.png"},  {72, "a.png"},  {600, "c.png"},
                         {3600, "a.png"}};
    int at = 0;
    for (const auto& c : checks) {
        // The table holds absolute frame numbers in rising order, so only the difference from the
        // last check is stepped. Frame 600 is 24 frames into a 36-frame round, which falls in the
        // third picture.
        frames(c.frame - at);
        at = c.frame;
        EXPECT_EQ(s->pictureFile(), c.picture) << "frame " << c.frame;
    }
    EXPECT_TRUE(s->isRunningActions());
}

TEST_F(Actions, FrameAnimationCanGiveThePictureBack) {
    auto* s = scene->addChild(make<Sprite>("open.png"));
    // The last argument asks for the sprite's earlier picture to be put back at the end; here that
    // is open.png.
    s->run(act::sequence(act::delay(0.2f), act::animate({"closed.png"}, 0.1f, true)));
    frames(11);
    EXPECT_EQ(s->pictureFile(), "open.png");
    frames(1);  // 0.2 s: the animation starts in the frame the delay ends
    EXPECT_EQ(s->pictureFile(), "closed.png");
    // The picture lasts 0.1 s, or 6 frames, from frame 12 on. Frame 17 is the last to show it, and
    // frame 18 restores the old one and ends the sequence.
    frames(5);
    EXPECT_EQ(s->pictureFile(), "closed.png");
    frames(1);
    EXPECT_EQ(s->pictureFile(), "open.png");
    EXPECT_FALSE(s->isRunningActions());
}

TEST_F(Actions, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->run(act::repeatForever(act::call([&] { ++calls; })));
    auto* other = scene->addChild(make<Node>());
    // A sequence of zero total length must behave like a bare instant. Neither uses up any time,
    // so handing the remainder to the next run would repeat for ever within one frame.
    other->run(act::repeatForever(act::sequence(act::call([&] { ++calls; }), act::delay(0))));
    frames(10);
    // Two nodes, one call each per frame, over ten frames.
    EXPECT_EQ(calls, 20);
}

TEST_F(Actions, RepeatForeverHandsOverTimeBetweenRuns) {
    node->run(act::repeatForever(act::sequence(act::moveBy(0.51f, {1, 0}), act::moveBy(0.49f, {-1, 0}))));
    frames(600);  // ten runs of exactly 1 s: back at the start, with no frame lost
    EXPECT_NEAR(node->position().x, 0, 1e-4f);
    // 31 frames are 0.517 s, just past the turning point at 0.51 s, so the node has started back
    // and stands at about 0.986. The tolerance of 0.05 covers that.
    frames(31);
    EXPECT_NEAR(node->position().x, 1, 0.05f);
}

// ---- removing and stopping ------------------------------------------------------------------

TEST_F(Actions, RemoveSelfReleasesTheNodeAfterItsStep) {
    bool dead = false, childCalled = false, laterCalled = false;
    auto* n = scene->addChild(make<Dies>(&dead));
    auto* child = n->addChild(make<Node>());
    // The child's own work is later in the frame than its parent's; it must not run.
    child->run(act::sequence(act::delay(0.1f), act::call([&] { childCalled = true; })));
    // Gives the node a repeating callback as well, so its removal has to deal with more than its
    // actions.
    n->scheduleRepeat("count", 0, [](float) {});
    n->run(act::sequence(act::delay(0.1f), act::removeSelf(), act::call([&] { laterCalled = true; })));
    // The delay ends in frame 6, so after five frames the node must still be alive.
    frames(5);
    EXPECT_FALSE(dead);
    frames(1);
    EXPECT_TRUE(dead);
    EXPECT_EQ(scene->children().size(), 1u);  // only the fixture's node
    EXPECT_FALSE(childCalled);
    EXPECT_TRUE(laterCalled);  // the rest of the step ran on a live node
    // Steps on with the node gone, so that anything still scheduled for it would get its turn.
    frames(10);
}

TEST_F(Actions, StoppingFromACallback) {
    auto* other = scene->addChild(make<Node>());
    // Only the move carries the tag, so stopping by tag 7 must leave the fade running; that is the
    // one action counted below.
    node->run(act::moveTo(1, {100, 0}))->tag = 7;
    node->run(act::fadeOut(1));
    other->run(act::sequence(act::delay(0.25f), act::call([&] {
                                 node->stopActionsByTag(7);
                                 other->stopAllActions();
                                 other->run(act::moveTo(0.5f, {0, 50}));
                             }),
                             act::call([&] { other->setVisible(false); })));
    // 0.25 s is 15 frames, so the callback has just run. It stops the sequence it belongs to and
    // starts a new action on the same node.
    frames(15);
    EXPECT_EQ(node->runningActions(), 1);
    // Remembered so that the last check can show that the stopped move stayed put during the 30
    // frames in which the other node moved.
    float x = node->position().x;
    EXPECT_GT(x, 0);
    // The stopped sequence finished the step it was in; the new move steps from the next frame.
    EXPECT_FALSE(other->visible());
    EXPECT_EQ(other->runningActions(), 1);
    EXPECT_EQ(other->position(), Vec2(0, 0));
    EXPECT_EQ(framesUntilIdle(other), 30);
    EXPECT_EQ(node->position().x, x);
}

TEST_F(Actions, StopActionRemovesOnlyThatOne) {
    Action* move = node->run(act::moveTo(1, {100, 0}));
    node->run(act::fadeOut(1));
    frames(10);
    // Uses the pointer that run() returned, while that move is still running.
    node->stopAction(move);
    EXPECT_EQ(node->runningActions(), 1);
    // Together with the first ten these make 60 frames, the full second: the fade must have
    // finished, and the move would have reached 100 had it not been stopped.
    frames(50);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_LT(node->position().x, 100);
}

TEST_F(Actions, CleanupReleasesWhatCallbacksHold) {
    // A callback holding its own node would keep it alive for ever unless
    // stopping lets go of the callback at once.
    bool dead = false;
    auto* n = scene->addChild(make<Dies>(&dead));
    // This makes a ring: the node holds the action, the action holds the callback, and the
    // callback holds the node. Only letting go of the callback can break it.
    n->run(act::sequence(act::delay(5), act::call([keep = RefPtr<Node>(n)] {})));
    frames(2);
    // The delay has barely begun, so the callback has never run, and its reference can be released
    // only by the cleanup that true asks for. The raw pointer must not be used after this.
    n->removeFromParent(true);
    EXPECT_TRUE(dead);
}

TEST_F(Actions, TimeStandsStillWhilePausedOrOutOfTheScene) {
    node->run(act::moveTo(0.5f, {30, 0}));
    frames(10);
    node->pause();
    frames(20);
    // The move makes 1 unit per frame, so 10 is where the first ten frames left it; the twenty
    // paused frames added nothing.
    EXPECT_NEAR(node->position().x, 10, 1e-3f);
    node->resume();
    // The scene gives up its reference on removal, so without this one the node would be freed
    // before it could be added again.
    RefPtr<Node> keep(node);
    // With false the actions stay on the node, where true would have dropped them as in the test
    // above.
    node->removeFromParent(false);
    frames(20);
    scene->addChild(keep);
    // Ten of the move's 30 frames were used before the pause, so exactly 20 remain, whatever time
    // passed while it was paused or out of the scene.
    EXPECT_EQ(framesUntilIdle(node), 20);
    EXPECT_EQ(node->position().x, 30);
}

}  // namespace
