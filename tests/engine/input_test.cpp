// Touch and key dispatch: order, claims, swallowing, switches and the running scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/engine.h"
#include "engine/scene/layer.h"

using namespace engine;

namespace {

// No store file, so tests leave nothing behind.
EngineConfig memoryOnly() {
    EngineConfig cfg;
    cfg.storeFile = "";
    return cfg;
}

// Runs a scene and records who heard what, as "name:phase" entries.
struct Dispatch : ::testing::Test {
    // Declared before scene, so it is built first and outlives the fixture's own reference to the
    // scene.
    Engine engine{memoryOnly(), nullptr, nullptr, nullptr};
    RefPtr<Scene> scene = make<Scene>();
    std::vector<std::string> heard;

    void SetUp() override {
        engine.scenes().runFirst(scene);
        // The scene has to be running before a test sends touches, because a tree that is not
        // running hears nothing.
        engine.step(1.0f / 60);
    }

    // The parent owns the new node, so the plain pointer is good only while the node stays in the
    // tree or a test holds a RefPtr. Local z orders a node among its siblings and against its
    // parent; global z outranks both.
    Node* node(Node* parent, int z = 0, float globalZ = 0) {
        auto* n = parent->addChild(make<Node>(), z);
        n->setGlobalZ(globalZ);
        return n;
    }

    // A widget that claims when `claim` says so.
    TouchListener* widget(Node* n, const std::string& name, bool claim, bool swallow) {
        // The node keeps the listener after this local reference is gone. The returned pointer
        // lets a test switch the listener off or remove it.
        auto l = make<TouchListener>();
        l->swallow = swallow;
        l->onBegan = [this, name, claim](const Touch&) {
            heard.push_back(name + ":began");
            return claim;
        };
        l->onMoved = [this, name](const Touch&) { heard.push_back(name + ":moved"); };
        l->onEnded = [this, name](const Touch&) { heard.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const Touch&) { heard.push_back(name + ":cancelled"); };
        return n->addListener(l);
    }

    // A TouchesListener gets all its fingers of one event in a single call. The entry is plain
    // "name:phase" for finger 0 alone; otherwise the ids follow, so fingers 2 and 3 give
    // "name:began#23".
    TouchesListener* screen(Node* n, const std::string& name) {
        auto l = make<TouchesListener>();
        // Builds one recorder per phase. Keeping phase as a bare pointer works because the callers
        // pass string literals, which last for the whole program.
        auto rec = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch>& ts) {
                std::string ids;
                for (auto& t : ts) ids += std::to_string(t.id);
                heard.push_back(name + ":" + phase + (ts.size() == 1 && ts[0].id == 0 ? "" : "#" + ids));
            };
        };
        l->onBegan = rec("began");
        l->onMoved = rec("moved");
        l->onEnded = rec("ended");
        l->onCancelled = rec("cancelled");
        return n->addListener(l);
    }

    // Dispatches at once, without the queue or a step, so the result can be checked right after
    // the call.
    void touch(TouchPhase phase, int id = 0, Vec2 at = {10, 10}) {
        engine.input().dispatchTouch(scene.get(), phase, id, at);
    }
    void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
    }
    // Joins the entries with spaces and empties the record, so each check sees only what was heard
    // since the previous one.
    std::string log() {
        std::string out;
        for (auto& h : heard) out += (out.empty() ? "" : " ") + h;
        heard.clear();
        return out;
    }
};

}  // namespace

TEST_F(Dispatch, WidgetsFirstThenScreensFrontmostFirst) {
    screen(node(scene.get(), 0), "back");
    screen(node(scene.get(), 1), "front");
    // At z -1 the widget is behind both screens and still hears first. It refuses the touch, so
    // its began is the only phase it gets.
    widget(node(scene.get(), -1), "w", false, false);
    tap();
    EXPECT_EQ(log(), "w:began front:began back:began front:moved back:moved front:ended back:ended");
}

TEST_F(Dispatch, GlobalZDecidesWhoIsInFront) {
    // Traversal order a, b, c; global z puts a in front and c at the back.
    screen(node(scene.get(), 0, 10), "a");
    auto* b = node(scene.get(), 0, 0);
    screen(b, "b");
    // Global z is not added up along the tree: c sits at -5 by itself, behind its parent b at 0.
    screen(node(b, 0, -5), "c");
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "a:began b:began c:began");
    // The tree has four nodes, but the scene itself has no listener and is not counted.
    EXPECT_EQ(InputDispatcher::frontToBack(scene.get()).size(), 3u);
}

TEST_F(Dispatch, ChildrenInFrontOfTheirParentUnlessBehindIt) {
    auto* p = node(scene.get());
    screen(p, "parent");
    // Local z is compared with the parent too: 1 puts a child in front of it, -1 behind it.
    screen(node(p, 1), "front");
    screen(node(p, -1), "behind");
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "front:began parent:began behind:began");
}

// Two listeners on one node: the one added later hears first, in every phase,
// and as a widget it claims before the earlier one can.
TEST_F(Dispatch, OnOneNodeTheLaterAddedListenerHearsFirst) {
    auto* n = node(scene.get());
    screen(n, "first");
    screen(n, "second");
    tap();
    EXPECT_EQ(log(), "second:began first:began second:moved first:moved second:ended first:ended");

    // This node is in front of n, so a swallowed touch must also miss both screens there. Both
    // widgets would claim, which means the log shows who was asked first.
    auto* w = node(scene.get(), 1);
    widget(w, "older", true, true);
    widget(w, "newer", true, true);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(log(), "newer:began newer:ended");
}

TEST_F(Dispatch, ClaimedTouchGoesOnlyToItsClaimers) {
    widget(node(scene.get(), 2), "top", false, false);
    widget(node(scene.get(), 1), "mid", true, false);
    widget(node(scene.get(), 0), "low", true, false);
    // The listener sits on the scene node itself, behind all three widgets.
    screen(scene.get(), "screen");
    tap();
    // Claiming without swallowing lets the touch on to widgets behind and to screens.
    EXPECT_EQ(log(), "top:began mid:began low:began screen:began mid:moved low:moved screen:moved "
                     "mid:ended low:ended screen:ended");
}

TEST_F(Dispatch, SwallowingKeepsTheTouchFromEveryoneBehindInAllPhases) {
    widget(node(scene.get(), 2), "top", true, true);
    widget(node(scene.get(), 1), "low", true, false);
    screen(node(scene.get(), 3), "screen");  // in front, but screens come after widgets
    tap();
    EXPECT_EQ(log(), "top:began top:moved top:ended");
    // A cancel follows the claim just as an end does, and the widget behind hears neither.
    touch(TouchPhase::Began);
    touch(TouchPhase::Cancelled);
    EXPECT_EQ(log(), "top:began top:cancelled");
}

TEST_F(Dispatch, SwallowOnlyActsOnAClaim) {
    // This widget has swallow set but refuses the touch, so the touch goes on to the widget behind
    // and to the screen.
    widget(node(scene.get(), 1), "top", false, true);
    widget(node(scene.get(), 0), "low", true, false);
    screen(scene.get(), "screen");
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "top:began low:began screen:began");
}

TEST_F(Dispatch, GlobalSwitchSilencesTouchesAndKeys) {
    widget(node(scene.get()), "w", true, false);
    screen(scene.get(), "screen");
    auto kl = make<KeyListener>();
    kl->onReleased = [this](int code) { heard.push_back("key" + std::to_string(code)); };
    scene->addListener(kl);

    // Input sent while the switch is off is dropped, not saved up: after switching on again, only
    // the second tap and key are heard.
    engine.input().setEnabled(false);
    tap();
    engine.input().dispatchKey(scene.get(), kKeyBack);
    EXPECT_EQ(log(), "");
    engine.input().setEnabled(true);
    tap();
    engine.input().dispatchKey(scene.get(), kKeyBack);
    EXPECT_EQ(log(), "w:began screen:began w:moved screen:moved w:ended screen:ended key6");
}

TEST_F(Dispatch, EachListenerHasItsOwnSwitch) {
    auto* w = widget(node(scene.get()), "w", true, true);
    auto* s = screen(scene.get(), "screen");
    // Switched off when the touch begins, the widget gets no claim and cannot swallow, so the
    // screen hears the touch.
    w->enabled = false;
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "screen:began");
    touch(TouchPhase::Ended);
    // The screen has already recorded its end by now, and that entry is still in the log checked
    // below. The next tap is the widget's alone.
    s->enabled = false;
    w->enabled = true;
    tap();
    EXPECT_EQ(log(), "screen:ended w:began w:moved w:ended");
}

TEST_F(Dispatch, OnlyNodesInTheRunningSceneHear) {
    auto* w = widget(node(scene.get()), "w", true, false);
    auto* kept = w->node();
    // Keeps the node and its listener alive after the removal, so the silence below comes from
    // leaving the scene and not from their destruction.
    RefPtr<Node> hold(kept);
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "w:began");
    // Taken out mid-touch: it hears nothing more, not even the end.
    kept->removeFromParent();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(log(), "");

    // A tree that is not running hears nothing, even when handed in as the root.
    auto other = make<Scene>();
    screen(other.get(), "other");
    engine.input().dispatchTouch(other.get(), TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(log(), "");
}

TEST_F(Dispatch, RemovedListenerLosesItsClaim) {
    auto* n = node(scene.get());
    auto* w = widget(n, "w", true, false);
    touch(TouchPhase::Began);
    // The claim made at the beginning must go together with the listener, or the end would be sent
    // to one that is no longer on the node. w is not used after this.
    n->removeListener(w);
    touch(TouchPhase::Ended);
    EXPECT_EQ(log(), "w:began");
}

TEST_F(Dispatch, MovesWithoutABeginningAreIgnored) {
    screen(scene.get(), "screen");
    // Finger 3 never began, so its move and end are not reported and do not add it to the active
    // touches.
    touch(TouchPhase::Moved, 3);
    touch(TouchPhase::Ended, 3);
    EXPECT_EQ(log(), "");
    EXPECT_TRUE(engine.input().activeTouches().empty());
}

TEST_F(Dispatch, SeveralFingersInOneEvent) {
    // The widget covers x < 100 only; screens get the fingers it did not swallow.
    auto l = make<TouchListener>();
    l->swallow = true;
    l->onBegan = [](const Touch& t) { return t.location.x < 100; };
    node(scene.get(), 1)->addListener(l);
    screen(scene.get(), "screen");
    auto& in = engine.input();
    // Finger 1 at x 50 is claimed and swallowed; 2 and 3 lie outside the widget and reach the
    // screen as one call, "#23".
    in.dispatchTouches(scene.get(), TouchPhase::Began, {{1, {50, 0}}, {2, {150, 0}}, {3, {250, 0}}});
    // Finger 1 still belongs to the widget, so the screen gets finger 2 alone.
    in.dispatchTouches(scene.get(), TouchPhase::Moved, {{1, {60, 0}}, {2, {160, 0}}});
    // With its only finger swallowed, this event does not call the screen at all, not even with an
    // empty list. One of three fingers is up, which leaves two active.
    in.dispatchTouches(scene.get(), TouchPhase::Ended, {{1, {60, 0}}});
    EXPECT_EQ(log(), "screen:began#23 screen:moved#2");
    EXPECT_EQ(in.activeTouches().size(), 2u);
}

TEST_F(Dispatch, TouchCarriesWhereItStartedAndWasLast) {
    Touch last;
    auto l = make<TouchesListener>();
    l->onMoved = [&](const std::vector<Touch>& ts) { last = ts[0]; };
    scene->addListener(l);
    touch(TouchPhase::Began, 0, {1, 2});
    // Two moves are needed to tell the fields apart: after the second, the start is still (1, 2)
    // while the previous place is (3, 4).
    touch(TouchPhase::Moved, 0, {3, 4});
    touch(TouchPhase::Moved, 0, {5, 6});
    EXPECT_EQ(last.startLocation, (Vec2{1, 2}));
    EXPECT_EQ(last.previousLocation, (Vec2{3, 4}));
    EXPECT_EQ(last.location, (Vec2{5, 6}));
}

TEST_F(Dispatch, QueuedInputArrivesNextFrameAndAHandlerCanSwitchItOff) {
    auto l = make<TouchesListener>();
    l->onBegan = [this](const std::vector<Touch>&) {
        heard.push_back("began");
        engine.input().setEnabled(false);  // what screens do while they animate
    };
    l->onEnded = [this](const std::vector<Touch>&) { heard.push_back("ended"); };
    scene->addListener(l);
    auto& in = engine.input();
    in.queueTouch(TouchPhase::Began, 0, {0, 0});
    in.queueTouch(TouchPhase::Ended, 0, {0, 0});
    // All three inputs fall in one frame. The first handler turns input off, so the end and the
    // key are taken from the queue but not delivered.
    in.queueKey(kKeyBack);
    EXPECT_EQ(log(), "");
    engine.step(1.0f / 60);
    EXPECT_EQ(log(), "began");
    EXPECT_FALSE(in.hasQueued());
    EXPECT_TRUE(in.activeTouches().empty());  // the dropped end still ends the finger
    in.setEnabled(true);
    // Finger 0 is already up, so this second end has no touch to finish and stays silent even with
    // input on.
    in.queueTouch(TouchPhase::Ended, 0, {0, 0});
    engine.step(1.0f / 60);
    EXPECT_EQ(log(), "");
}

TEST_F(Dispatch, BackKeyReachesKeyListenersFrontmostFirst) {
    std::vector<int> codes;
    for (int z : {0, 1}) {
        auto kl = make<KeyListener>();
        // Mixes z into the code to show who heard it: the back key is 6, so the node at z 1
        // records 106 and the one at z 0 records 6.
        kl->onReleased = [&, z](int code) { codes.push_back(z * 100 + code); };
        node(scene.get(), z)->addListener(kl);
    }
    engine.input().queueKey(kKeyBack);
    engine.step(1.0f / 60);
    EXPECT_EQ(codes, (std::vector<int>{106, 6}));
}

TEST_F(Dispatch, HandlersMayRemoveNodesWhileTouchesAreDelivered) {
    auto* front = node(scene.get(), 1);
    auto* back = node(scene.get(), 0);
    auto l = make<TouchesListener>();
    l->onBegan = [&](const std::vector<Touch>&) {
        heard.push_back("front");
        // The back node is next in line for this same touch and must drop out of the delivery
        // already under way. The front node then removes itself while its own handler is running.
        back->removeFromParent();
        front->removeFromParent();
    };
    front->addListener(l);
    screen(back, "back");
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "front");
    EXPECT_TRUE(scene->children().empty());
}

// The order is kept between events; every change that can move a listener
// changes the tree's order version, so the next event sees the new order.
TEST_F(Dispatch, ChangesBetweenEventsReorderTheNextOne) {
    // b has the higher z and comes first with its child c just behind it; a is behind them both.
    auto* a = node(scene.get(), 0);
    auto* b = node(scene.get(), 1);
    auto* c = node(b, -1);
    screen(a, "a");
    screen(b, "b");
    screen(c, "c");
    touch(TouchPhase::Began);
    EXPECT_EQ(log(), "b:began c:began a:began");

    // One change to the tree and the order the next touch must show.
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* heard;
    };
    Node* d = nullptr;
    TouchesListener* extra = nullptr;
    // The steps build on each other, so their order matters: d and extra are set by one step and
    // removed by a later one. With a at global z 5 and d added at the same global z, local z 2
    // against 0 decides, and d hears first.
    const Step steps[] = {
        {"global z", [&] { a->setGlobalZ(5); }, "a:began b:began c:began"},
        {"local z", [&] { c->setLocalZ(1); }, "a:began c:began b:began"},
        {"a node in front", [&] { d = node(scene.get(), 2, 5); screen(d, "d"); }, "d:began a:began c:began b:began"},
        {"a listener more", [&] { extra = screen(c, "c2"); }, "d:began a:began c2:began c:began b:began"},
        {"a listener less", [&] { c->removeListener(extra); }, "d:began a:began c:began b:began"},
        {"a node less", [&] { d->removeFromParent(); }, "a:began c:began b:began"},
        {"moved behind another parent",
         [&] {
             a->setGlobalZ(0);
             // Without this reference c would die when it leaves b. Its listener comes along to
             // the new parent.
             RefPtr<Node> keep(c);
             c->removeFromParent(false);
             a->addChild(keep, -1);
         },
         "b:began a:began c:began"},
        {"moved in front of its parent", [&] { c->setLocalZ(1); }, "b:began c:began a:began"},
        {"all children gone", [&] { a->removeAllChildren(); }, "b:began a:began"},
    };
    for (const Step& s : steps) {
        // Lifts the finger from the previous round so that the next Began starts a new touch, then
        // throws away the entries this made.
        touch(TouchPhase::Ended);
        log();
        s.apply();
        touch(TouchPhase::Began);
        EXPECT_EQ(log(), s.heard) << s.change;
    }
}

TEST_F(Dispatch, WhatCannotMoveAListenerKeepsTheOrderVersion) {
    auto* n = node(scene.get());
    screen(n, "n");
    // Only whether the version changes matters here, not by how much.
    uint64_t version = scene->listenerOrderVersion();
    n->setVisible(false);
    n->setPosition(30, 40);
    n->setScale(2);
    n->setGlobalZ(0);  // unchanged
    n->setLocalZ(0);
    // Delivering touches must not change the version either.
    tap();
    EXPECT_EQ(scene->listenerOrderVersion(), version);
    n->setGlobalZ(1);
    EXPECT_NE(scene->listenerOrderVersion(), version);
}
