// The wedding (level 14) played the way a child would: each ritual's item
// dragged or tapped where the panel shows it, onto where the scene draws its
// target. Touches only; the scene is read to find where to touch.
#pragma once

#include <functional>

#include "game/ceremonies/WeddingScreen.h"
#include "tests/support/game_driver.h"

namespace wedding_play {

inline WeddingScreen* screen(GameDriver& d) { return d.running<WeddingScreen>(); }

// Runs frames until `ready` holds, for at most `limit` seconds of game time.
inline bool waitFor(GameDriver& d, const std::function<bool()>& ready, double limit = 8) {
    for (int i = 0; i < int(limit * 60); ++i) {
        if (ready()) return true;
        d.frames(1);
    }
    return ready();
}

// Where the screen draws a node's centre, where a finger goes.
inline engine::Vec2 at(const engine::Node* n) { return GameDriver::center(n); }

// Waits until item k has slid into the panel's middle and touches are on again.
inline bool waitForItem(GameDriver& d, int k) {
    WeddingScreen* w = screen(d);
    if (!w) return false;
    engine::Sprite* item = w->panelItems[size_t(k)];
    engine::Size visible = d.engine().view().visibleSize();
    return waitFor(d, [&] {
        engine::Vec2 c = at(item);
        return !item->isRunningActions() && d.engine().input().enabled() && c.x > 0 && c.x < visible.width;
    });
}

// Drags item k's copy from the panel onto `target` (a spot drawn on the screen).
inline bool dragItemOnto(GameDriver& d, int k, const engine::Node* target) {
    if (!waitForItem(d, k)) return false;
    WeddingScreen* w = screen(d);
    d.drag(at(w->panelItems[size_t(k)]), at(target), 12);
    return waitFor(d, [&] { return target->visible() && d.engine().input().enabled(); }, 2);
}

inline bool tapItem(GameDriver& d, int k) {
    if (!waitForItem(d, k)) return false;
    d.tap(at(screen(d)->panelItems[size_t(k)]));
    return true;
}

// Ritual 1: one copy onto each of the two spots.
inline bool playRitualOne(GameDriver& d) {
    WeddingScreen* w = screen(d);
    return w && dragItemOnto(d, 1, w->ritualOneSpotA) && dragItemOnto(d, 1, w->ritualOneSpotB);
}

inline bool playRitualTwo(GameDriver& d) {
    WeddingScreen* w = screen(d);
    return w && dragItemOnto(d, 2, w->ritualTwoSpot);
}

// Rituals 3 and 4: a tap, then the picture plays until touches come back.
inline bool playTimedRitual(GameDriver& d, int k) {
    if (!tapItem(d, k)) return false;
    d.frames(2);
    return waitFor(d, [&] { return d.engine().input().enabled(); }, 7);
}

// Ritual 5: open the close-up and rub over the setho target `moves` times.
inline bool openSetho(GameDriver& d) {
    if (!tapItem(d, 5)) return false;
    WeddingScreen* w = screen(d);
    return waitFor(d, [&] { return d.engine().input().enabled() && !w->sethoCloseUp->isRunningActions(); }, 2);
}
inline void rubSetho(GameDriver& d, int moves) {
    WeddingScreen* w = screen(d);
    engine::Vec2 c = at(w->sethoTarget);
    auto& s = d.session();
    s.touch(engine::TouchPhase::Began, c);
    d.frames(1);
    for (int i = 0; i < moves; ++i) {
        s.touch(engine::TouchPhase::Moved, c + engine::Vec2(0, float(i % 2 ? 4 : -4)));
        d.frames(1);
    }
    s.touch(engine::TouchPhase::Ended, c);
    d.frames(1);
}
inline bool playRitualFive(GameDriver& d) {
    if (!openSetho(d)) return false;
    rubSetho(d, 3);
    WeddingScreen* w = screen(d);
    return w->sethoMark->visible();
}

// Ritual 6: open the close-up, then drag the mangalsutra onto its place.
inline bool openMangalsutra(GameDriver& d) {
    if (!tapItem(d, 6)) return false;
    WeddingScreen* w = screen(d);
    return waitFor(d, [&] { return d.engine().input().enabled() && !w->mangalsutraCloseUp->isRunningActions(); }, 2);
}
inline bool playRitualSix(GameDriver& d) {
    if (!openMangalsutra(d)) return false;
    WeddingScreen* w = screen(d);
    d.drag(at(w->panelItems[6]), at(w->mangalsutraTarget), 12);
    return waitFor(d, [&] { return w->ritualSixMark->visible(); }, 2);
}

// Plays the rituals before `ritual` and waits for its item in the panel.
inline bool playUpTo(GameDriver& d, int ritual) {
    const std::function<bool()> steps[] = {
        [&] { return playRitualOne(d); },       [&] { return playRitualTwo(d); },
        [&] { return playTimedRitual(d, 3); }, [&] { return playTimedRitual(d, 4); },
        [&] { return playRitualFive(d); },
    };
    for (int k = 1; k < ritual; ++k)
        if (!steps[k - 1]()) return false;
    return waitForItem(d, ritual);
}

}  // namespace wedding_play

// From the wedding screen's start to its Next showing, ready for a touch: the six rituals in order.
inline bool playWedding(GameDriver& d) {
    using namespace wedding_play;
    if (!d.runUntilScreen("WeddingScreen", 6)) return false;
    if (!playUpTo(d, 6) || !playRitualSix(d)) return false;
    WeddingScreen* w = screen(d);
    return waitFor(d, [&] { return w->nextButton->visible() && d.engine().input().enabled(); }, 3);
}
