// The facial spa's tools while the finger drags them, and when it lets go.
#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/care/spa_View.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
// Icon opacity doubles as state: chack_View() turns the page when both icons of a pair are at this
// value, so it must equal the constant of the same name in SpaPages.cpp.
constexpr uint8_t kUsedUp = 150;
constexpr int kDone = 10;  // the tag of a laid mask, a clean brow, dry drops, a slice on an eye
// A mask is laid once more than this many sensors are reached.
constexpr int kSensorsToLay = 20;
// The mask, the dirt and the drops fade one step a move down to this.
constexpr uint8_t kLastFadeStep = 25;
constexpr int kBrowsClean = 10;  // +5 a clean brow
}  // namespace

// The slices and the pads come in two pieces with codes of their own; heldTools[10] and
// heldTools[12] serve as the second piece. Null means nothing is in the hand.
Sprite* spa_View::heldImage() const {
    switch (currentTool) {
    case kSlice1: return sliceImage;
    case kSlice2: return heldTools[10];
    case kPad1: return padImage;
    case kPad2: return heldTools[12];
    default: return currentTool >= 1 && currentTool <= kTools ? heldTools[size_t(currentTool)] : nullptr;
    }
}

// One touch is read twice: play, in the play layer's space, steers the probe and the sprays, and
// hand, from touchIn(), steers the held picture. A tool that finishes sets currentTool to 0, so
// the rest of the same drag falls to the default branch and does nothing.
void spa_View::onTouchMoved(Vec2 p) {
    Vec2 play = playLayer->toNodeSpace(toWorldSpace(p));
    Sprite* held = heldImage();
    Vec2 hand = held ? touchIn(held, p) : play;
    switch (currentTool) {
    case 1:
    case 5:
    case 7: moveMask(play, hand); break;
    case 2:
    case 6:
    case 8: moveShower(play, hand); break;
    case 3: moveTweezers(play, hand); break;
    case 4: moveDryer(play, hand); break;
    case 9: moveWiper(play, hand); break;
    case 11: moveHairBand(play, hand); break;
    case kSlice1:
    case kSlice2: moveSlice(play, hand); break;
    case kPad1:
    case kPad2: movePad(play, hand); break;
    default: break;
    }
}

// ---- the masks -------------------------------------------------------------------------

void spa_View::moveMask(Vec2 play, Vec2 hand) {
    const int tool = currentTool;
    Sprite* held = heldTools[size_t(tool)];
    reachProbe->setScale(0.2f * meanDesignScale());
    held->setGlobalZ(400);
    if (tool == 1) {
        held->setPosition(hand);
        lather->setGlobalZ(399);
        lather->setPosition(play);
    } else {
        held->setPosition(hand + Vec2{-50, 100});
    }

    // The probe still stands where an earlier move left it, as the stamping below is what moves
    // it. The lock keeps the rub sound to one start in 0.5 s.
    if (reachProbe->boundingBox().intersects(mask->boundingBox()) && !rubLock) {
        rubLock = true;
        playEffectOnce("soap rub.mp3");
        scheduleOnce("rub_Sound", 0.5f, [this] { rub_Sound(); });
    }

    // The bowls of masks 2 and 3 lay their mask up and to the left of the finger.
    const Vec2 offset = tool == 1 ? Vec2{0, 15} : Vec2{-60, 140};
    // The callback carries the probe along with the brush, so the sensor test below sees it at the
    // shifted spot, not under the finger.
    stampStroke(*canvas, *brushDot, stroke, play, offset, [this](Vec2 at) { reachProbe->setPosition(at); });

    for (Sprite* sensor : sensors) {
        // The tag makes a sensor count once, however often the probe returns to it.
        if (sensor->tag() == kDone || !reachProbe->boundingBox().intersects(sensor->boundingBox())) continue;
        ++sensorCount;
        sensor->setOpacity(0);
        sensor->setTag(kDone);
    }
    // Up to 20 the rubbing goes on; the 21st sensor lays the mask. One move can add several, so
    // the test isn't for an exact number.
    if (sensorCount <= kSensorsToLay) return;

    sensorCount = 0;
    canvas->clear();
    // The fade in moveShower() starts from this 255, and the tag is what lets it wash the mask at
    // all.
    mask->setOpacity(255);
    mask->setTag(kDone);
    // The flag and the used-up icon must be set before chack_View(), which reads them to end the
    // level or turn the page.
    doneFlags[size_t(tool)] = true;
    lather->setPosition(parkingPoint());
    showToolParticle();
    toolIcons[size_t(tool)]->setOpacity(kUsedUp);
    held->setOpacity(kUsedUp);
    chack_View();
    held->setPosition(heldToolHomes[size_t(tool)]);
    currentTool = 0;
}

void spa_View::moveShower(Vec2 play, Vec2 hand) {
    const int tool = currentTool;
    Sprite* held = heldTools[size_t(tool)];
    Sprite* icon = toolIcons[size_t(tool)];
    icon->setVisible(false);
    reachProbe->setScale(0.5f * meanDesignScale());
    held->setGlobalZ(400);
    held->setPosition(hand + Vec2{-50, 100});
    showerSpray->setPosition(play + Vec2{-145, 180});
    reachProbe->setPosition(play + Vec2{-180, 0});

    // Nothing fades until a mask tool has tagged the mask done and the probe touches it. Each such
    // move takes one step: from 255 it takes 230 moves to reach 25, and the next one clears the
    // mask.
    if (mask->tag() != kDone || !reachProbe->boundingBox().intersects(mask->boundingBox())) return;
    if (mask->opacity() > kLastFadeStep) {
        mask->setOpacity(uint8_t(mask->opacity() - 1));
        Sprite* dirt = tool == 2 ? dirt1 : tool == 6 ? dirt2 : nullptr;
        // The dirt loses as many steps as the mask, 230 for a full one, so it must start at 230 or
        // higher, or the uint8_t cast would wrap from 0 to 255. Tool 8 has no dirt to fade.
        if (dirt) dirt->setOpacity(uint8_t(dirt->opacity() - 1));
        return;
    }
    mask->setOpacity(0);
    mask->setTag(100);
    held->setPosition(heldToolHomes[size_t(tool)]);
    showerSpray->setPosition(parkingPoint());
    icon->setVisible(true);
    doneFlags[size_t(tool)] = true;
    icon->setOpacity(kUsedUp);
    chack_View();
    showToolParticle();
    currentTool = 0;
}

// ---- the brows ---------------------------------------------------------------------------

void spa_View::moveTweezers(Vec2 play, Vec2 hand) {
    Sprite* held = heldTools[3];
    held->setPosition(hand.x * designScaleX(), hand.y + 10 * designScaleY());
    toolIcons[3]->setVisible(false);
    held->setGlobalZ(300);
    reachProbe->setScale(0.1f * meanDesignScale());
    reachProbe->setPosition(play.x - 70 * designScaleX(), play.y * designScaleY() + 15);

    // The lock is tested again for the second brow, because pluck() sets it: one move plucks at
    // most one brow.
    for (Sprite* brow : {leftBrow, rightBrow})
        if (!pluckLock && brow->tag() != kDone && reachProbe->boundingBox().intersects(brow->boundingBox())) pluck(brow);

    if (browCount != kBrowsClean) return;
    doneFlags[3] = true;
    toolIcons[3]->setOpacity(kUsedUp);
    chack_View();
    browCount = kBrowsClean + 1;  // once
    held->setPosition(heldToolHomes[3]);
    toolIcons[3]->setVisible(true);
    currentTool = 0;
}

void spa_View::pluck(Sprite* brow) {
    pluckedHair->setPosition(reachProbe->position());
    pluckedHair->run(act::sequence(act::show(), act::moveBy(0.5f, {0, -100 * designScaleY()}), act::hide()));
    // From 255 a brow takes twelve plucks down to 15, and a thirteenth to be clean.
    if (brow->opacity() < 16) {
        brow->setTag(kDone);
        sparkle->setPosition(brow->position());
        browCount += 5;
        showToolParticle();
    } else {
        brow->setOpacity(uint8_t(brow->opacity() - 20));
    }
    Sprite* tweezers = heldTools[3];
    // The second picture stays for 0.2 s and the 0.1 s animation returns to the first, so the
    // change is over at 0.3 s, before the lock opens at 0.4 s.
    tweezers->setPicture("use_tool_3_1.png");
    pluckLock = true;
    scheduleOnce("resetsoundTag", 0.4f, [this] { textur_chnge(); });
    tweezers->run(act::sequence(act::delay(0.2f), act::animate({"use_tool_3.png"}, 0.1f)));
}

// ---- the drops ---------------------------------------------------------------------------

bool spa_View::dryDrops() {
    // Shared by the dryer and the wiper. True comes on the call that finds the drops at 25 or
    // below; the done tag then makes both callers return early until it is changed.
    if (waterDrops->opacity() > kLastFadeStep) {
        waterDrops->setOpacity(uint8_t(waterDrops->opacity() - 1));
        return false;
    }
    stopAllEffects();  // the dryer's loop
    waterDrops->setOpacity(0);
    waterDrops->setTag(kDone);
    return true;
}

void spa_View::moveDryer(Vec2 play, Vec2 hand) {
    Sprite* held = heldTools[4];
    reachProbe->setScale(0.2f * meanDesignScale());
    held->setPosition(hand + Vec2{-20, 30});
    held->setGlobalZ(300);
    toolIcons[4]->setVisible(false);
    steam->setPosition(play + Vec2{-20, 175});
    reachProbe->setPosition(play + Vec2{-1, 150});

    if (waterDrops->tag() == kDone || !reachProbe->boundingBox().intersects(waterDrops->boundingBox())) return;
    if (!dryDrops()) return;
    doneFlags[4] = true;
    toolIcons[4]->setVisible(true);
    steam->setPosition(parkingPoint());
    held->setPosition(heldToolHomes[4]);
    toolIcons[4]->setOpacity(kUsedUp);
    currentTool = 0;
    chack_View();
    showToolParticle();
}

void spa_View::moveWiper(Vec2 play, Vec2 hand) {
    Sprite* held = heldTools[9];
    held->setPosition(hand);
    // The probe keeps the size the tool before left it.
    reachProbe->setPosition(play);

    // This is the sprite the dryer works on too, so the wiper has an effect only once the done tag
    // left by the dryer is gone.
    if (waterDrops->tag() == kDone || !reachProbe->boundingBox().intersects(waterDrops->boundingBox())) return;
    if (!dryDrops()) return;
    doneFlags[9] = true;
    held->setOpacity(kUsedUp);
    toolIcons[9]->setOpacity(kUsedUp);
    chack_View();
    steam->setPosition(parkingPoint());
    held->setPosition(heldToolHomes[9]);
    currentTool = 0;
    showToolParticle();
}

// ---- the hair band -----------------------------------------------------------------------

void spa_View::moveHairBand(Vec2 play, Vec2 hand) {
    Sprite* band = heldTools[11];
    band->setPosition(hand);
    reachProbe->setPosition(play);
    if (!reachProbe->boundingBox().intersects(hairBandArea->boundingBox())) return;

    band->setPosition(321, 662);
    frontHair->setVisible(false);
    constexpr float kHeld = 2.5f;  // seconds the hair stays back
    setToucheOff(kHeld);
    doneFlags[11] = true;
    // Set at once, so lifting the finger doesn't send the band home while it holds the hair.
    currentTool = 0;
    stopAllActions();
    // The icon is marked used up and the page checked only after the 2.5 s, so this tool can't
    // turn the page while the band is on.
    run(act::sequence(act::delay(kHeld), act::call([this, band] {
                          frontHair->setVisible(true);
                          band->setPosition(parkingPoint());
                          showToolParticle();
                          toolIcons[11]->setOpacity(kUsedUp);
                          chack_View();
                      })));
}

// ---- the slices and the pads ---------------------------------------------------------------

void spa_View::moveSlice(Vec2 play, Vec2 hand) {
    Sprite* slice = currentTool == kSlice1 ? sliceImage : heldTools[10];
    slice->setPosition(hand);
    slice->setGlobalZ(300);
    reachProbe->setScale(0.5f * meanDesignScale());
    reachProbe->setPosition(play);

    for (Vec2& target : sliceTargets) {
        Rect onEye{target.x, target.y, 10 * designScaleX(), 10 * designScaleY()};
        // The tag test also covers the rest of the loop: after a hit on the first target, the
        // slice just laid is skipped at the second.
        if (slice->tag() == kDone || !reachProbe->boundingBox().intersects(onEye)) continue;
        // With no tool current, lifting the finger doesn't reach releaseItem(), and the slice
        // stays on the eye.
        currentTool = 0;
        slice->setPosition(target);
        slice->setTag(kDone);
        slice->setOpacity(255);
        sparkle->setPosition(slice->position());
        showToolParticle();
        ++sliceCount;
        target = parkingPoint();  // takes no second slice
        slice->setGlobalZ(250);
        if (sliceCount == 2) {
            // The loop has to start after showToolParticle(), which stops the effects playing.
            // hideClock() later ends it through clockSound.
            clockSound = playEffectLooped("Clock_Find_View.mp3");
            visibleClock(true);
            sliceCount = 0;
        }
    }
}

void spa_View::movePad(Vec2 play, Vec2 hand) {
    const bool first = currentTool == kPad1;
    Sprite* pad = first ? padImage : heldTools[12];
    pad->setPosition(hand);
    pad->setGlobalZ(300);
    reachProbe->setScale(0.5f * meanDesignScale());
    reachProbe->setPosition(play);

    // Each pad has its own eye: the first the left, the second the right.
    Vec2& target = padTargets[first ? 0 : 1];
    Rect onEye{target.x, target.y, 10 * designScaleX(), 10 * designScaleY()};
    if (!reachProbe->boundingBox().intersects(onEye)) return;
    // Ends this pad's drag. A pad has a single target, so unlike a slice it needs no tag to stop a
    // second hit.
    currentTool = 0;
    pad->setPosition(target);
    sparkle->setPosition(pad->position());
    showToolParticle();
    ++padCount;
    target = parkingPoint();
    pad->setGlobalZ(250);
    if (padCount == 2) {
        clockSound = playEffectLooped("Clock_Find_View.mp3");
        visibleClock_2(true);
        padCount = 0;
    }
}

// ---- letting go -------------------------------------------------------------------------------

void spa_View::onTouchEnded(Vec2) {
    // Letting go early sends the tool home but leaves the fading and the counts as they are. A
    // finished tool has already set currentTool to 0 and isn't handled here.
    const int tool = currentTool;
    switch (tool) {
    case 1:
    case 3:
    case 5:
    case 7:
        lather->setPosition(parkingPoint());
        toolIcons[size_t(tool)]->setVisible(true);
        heldTools[size_t(tool)]->setPosition(heldToolHomes[size_t(tool)]);
        stopAllEffects();
        currentTool = 0;
        break;
    case 2:
    case 4:
    case 6:
    case 8:
    case 9:
    case 11:
        heldTools[size_t(tool)]->setPosition(heldToolHomes[size_t(tool)]);
        toolIcons[size_t(tool)]->setVisible(true);
        steam->setPosition(parkingPoint());
        if (tool != 4) showerSpray->setPosition(parkingPoint());
        stopAllEffects();
        currentTool = 0;
        break;
    // The panel spots match those that visibleClock() and visibleClock_2() fly the pieces back to;
    // change them together.
    case kSlice1: releaseItem(sliceImage, {416, 172}, sliceIcons[0]); break;
    case kSlice2: releaseItem(heldTools[10], {488, 172}, sliceIcons[1]); break;
    case kPad1: releaseItem(padImage, {419, 176}, padIcons[0]); break;
    case kPad2: releaseItem(heldTools[12], {490, 178}, padIcons[1]); break;
    default: break;  // 10 and 12 stay picked until the next pick
    }
}

// A touch the system takes away lets go of the tool as a lift would, so no
// tool stays in the hand and no loop sound plays on.
void spa_View::onTouchCancelled(Vec2 p) { onTouchEnded(p); }

void spa_View::releaseItem(Sprite* item, Vec2 panelSpot, Sprite* icon) {
    constexpr float kBack = 0.5f;  // seconds to fly back to the panel
    item->stopAllActions();
    // Flight, hidden icon and closed touches share the same 0.5 s: the piece is parked as its icon
    // shows again, and it can't be picked in between.
    item->run(act::sequence(act::moveTo(kBack, panelSpot), act::place(parkingPoint())));
    item->setTag(100);
    icon->stopAllActions();
    icon->run(act::sequence(act::delay(kBack), act::show()));
    setToucheOff(kBack);
    currentTool = 0;
}

// ---- rewards and locks -----------------------------------------------------------------------

void spa_View::showToolParticle() {
    // Ends the finished tool's loop and whatever else is playing, so a sound that has to survive
    // must be started after this call.
    stopAllEffects();
    playEffectOnce("Partica_1.mp3");
    sparkle->reset();
    // The bits kept give 0 to 7: 0 plays appritation_1, 6 plays appritation_7, and 7 plays none,
    // so about one burst in eight has only the first sound.
    uint32_t r = Engine::get().random().next32() & 7;
    if (r < 7) playEffectOnce("appritation_" + std::to_string(r + 1) + ".mp3");
}

// Plays nothing itself: it ends the 0.5 s pause that moveMask() puts between two rub sounds.
void spa_View::rub_Sound() { rubLock = false; }

// Changes no picture: it lets the next pluck through, 0.4 s after the last.
void spa_View::textur_chnge() { pluckLock = false; }
