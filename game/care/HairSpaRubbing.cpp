// The hair spa's touches: picking a tool from the panel, rubbing it over the
// hair, putting it back, and finishing it.
#include <algorithm>

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/care/HairSpaPoints.h"
#include "game/care/HairSpaScreen.h"
#include "game/care/HairSpaTools.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {

// The first sprite whose position the reach covers, that runs no action and passes `also`.
template <size_t N, class Pred>
Sprite* firstUnder(const std::array<Sprite*, N>& sprites, const Rect& reach, Pred also) {
    for (Sprite* s : sprites)
        if (reach.contains(s->position()) && !s->isRunningActions() && also(s)) return s;
    return nullptr;
}

void grow(Sprite* s) {
    if (s) s->run(act::scaleTo(0.2f, designScaleX(), designScaleY()));
}

void shrink(Sprite* s) {
    if (s) s->run(act::scaleTo(0.2f, 0));
}

bool hidden(const Sprite* s) { return s->scaleX() == 0; }

}  // namespace

void HairSpaScreen::onTouchBegan(Vec2 p) {
    // The stroke starts where the finger lands, so the first move erases only
    // the way the finger went, not a line in from the play layer's corner.
    stroke.start(playPoint(p));
    if (!heldTool.held()) pickTool(p);
}

void HairSpaScreen::pickTool(Vec2 p) {
    Vec2 at = panelPoint(p);
    for (int t = 1; t <= kTools; ++t) {
        Sprite* icon = toolIcons[t];
        if (!iconTakesTouch(*icon, at) || icon->opacity() != 255) continue;
        buttonClickAction(icon);
        // It goes home into the icon it came from.
        heldTools[t]->setPosition(icon->position());
        heldTool.pickUp(t, heldTools[t], icon, at);
        heldTools[t]->setGlobalZ(5);
        // The conditioner's pot stays in the panel while its hand rubs it in.
        if (t == 4) icon->setVisible(true);
        hintHelper->hide_hint();
        if (const char* loop = hairSpaTool(t).loop) loopSound = playEffectLooped(loop);
        return;
    }
}

void HairSpaScreen::onTouchMoved(Vec2 p) {
    Vec2 play = playPoint(p);
    stroke.current = play;
    if (!heldTool.held()) return;
    heldTool.follow(panelPoint(p));
    rub(play);
}

void HairSpaScreen::rub(Vec2 play) {
    const int current = heldTool.tool();
    const HairSpaTool& tool = hairSpaTool(current);
    if (tool.erasesCanvas) stampStroke(*canvas, *eraserDot, stroke, play, tool.reach);
    Rect reach = reachAt(*eraserDot, play + tool.reach);

    switch (current) {
    case 1: grow(firstUnder(creamDots, reach, hidden)); break;
    case 2:
        grow(firstUnder(foamBubbles, reach, hidden));
        shrink(firstUnder(creamDots, reach, [](Sprite*) { return true; }));
        break;
    case 3: shrink(firstUnder(foamBubbles, reach, [](Sprite* s) { return s->scaleX() > 0; })); break;
    case 6: dry(reach); return;
    default: break;
    }

    if (!pathPoints.removeFirstInside(reach) || int(pathPoints.size()) > tool.doneAtPointsLeft) return;
    pathPoints.reset(tool.bubblesNext ? bubblePoints() : creamPoints());
    if (tool.erasesCanvas) canvas->clear();
    tool_completed();
}

void HairSpaScreen::dry(const Rect& reach) {
    if (!pathPoints.anyInside(reach)) return;
    // Hair 1 fades by one a move; the tool is done the moment it is gone.
    if (hair1->opacity() != 0) {
        hair1->setOpacity(uint8_t(hair1->opacity() - 1));
        if (hair1->opacity() == 0) {
            stopLoopSound();
            tool_completed();
        }
    }
    if (hair2->opacity() == 0) hair2->setOpacity(200);
    if (hair2->opacity() != 255) hair2->setOpacity(uint8_t(std::min(255, hair2->opacity() + 5)));
}

void HairSpaScreen::onTouchEnded(Vec2) {
    stopLoopSound();
    if (heldTool.held()) releaseTool();
}

void HairSpaScreen::releaseTool() {
    // What the tool has done so far stays for its next pick.
    setToucheOff(0.3f);
    heldTool.putDown();
}

void HairSpaScreen::stopLoopSound() {
    if (loopSound == 0) return;
    stopEffect(loopSound);
    loopSound = 0;
}

void HairSpaScreen::onExit() {
    // Leaving by the back key or Menu with a tool in the other hand.
    stopLoopSound();
    LevelFrame::onExit();
}

void HairSpaScreen::tool_completed() {
    stopLoopSound();
    eraserDot->setPosition(1000, 1000);
    const int done = heldTool.tool();
    switch (done) {
    case 1:
        slideIconOut(1, -320);
        freeIcon(2);
        break;
    case 2:
        for (Sprite* d : creamDots) d->setScale(0);
        freeIcon(3);
        eraserDot->setScale(5);  // the shower washes a wider stripe
        break;
    case 3:
        for (Sprite* b : foamBubbles) b->setScale(0);
        slideIconOut(2, -490);
        slideIconOut(3, -320);
        showPanel(2, 0.7f);
        break;
    case 4:
        // The canvas now holds the hair with the conditioner, for the shower to wash off.
        conditioner->setVisible(true);
        snapshotHair();
        conditioner->setVisible(false);
        freeIcon(5);
        break;
    case 5:
        slideIconOut(5, -320);
        slideIconOut(4, -490);
        eraserDot->setScale(2);
        showPanel(3, 0.7f);
        break;
    case 6:
        slideIconOut(6, -320);
        hintHelper->parti_full_main(0);
        nextButton->setVisible(true);
        GameApp::levelComplete(1);
        break;
    default: break;
    }

    setToucheOff(0.5f);
    // The icon shows again 0.3 s on, in its slot or on its way out.
    heldTool.putDown();
    if (done >= 1 && done <= kTools) toolIcons[done]->setOpacity(254);
    // Over the hair, wherever the play area lies.
    hintHelper->parti_main(playAreaPoint(315.999329f, 860.996521f), 0);
}
