/*
 * Runs hint sprites, particle bursts and scale pulses as child nodes and actions of one layer.
 * Hint_main has to run first, since the hint calls return or skip while the sprites are null. A
 * delayed burst goes in two steps: a parti_ call adds a stopped emitter and schedules a keyed
 * callback, and the matching reset_ method plays the sound and starts the emitter. The pulses work
 * on the caller's node and first stop whatever actions it was running.
 */
#include "game/kit/helper_class.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
constexpr int kHintZ = 1000000;

const char* burstFile(uint32_t r) {
    // The remainder is 0 to 2, so default stands for 2: r = 7 gives 1, the second file.
    switch (r % 3) {
    case 0: return "ToolCompleteParticle.plist";
    case 1: return "ToolCompleteParticle1.plist";
    default: return "successParticles.plist";
    }
}
}  // namespace

void helper_class::Hint_main() {
    handPointer = addChild(make<Sprite>("hand_indigation.png"), kHintZ);
    handPointer->setVisible(false);
    hintGlow = addChild(make<Sprite>("particle_hint.png"), kHintZ);
    hintGlow->setVisible(false);
    handBlinker = addChild(make<Sprite>("hand_indigation.png"), kHintZ);
    handBlinker->setVisible(false);
    handBlinker->setOpacity(0);
    handBlinker->setAnchor({0.1f, 0.9f});
}

void helper_class::hide_hint() {
    for (Sprite* s : {handPointer, hintGlow, handBlinker}) {
        if (!s) continue;
        s->stopAllActions();
        s->setVisible(false);
    }
    // blink_hint_2 sets no opacity itself, so this zero makes its next fade-in start from
    // transparent instead of from wherever the last fade stopped.
    if (handBlinker) handBlinker->setOpacity(0);
}

void helper_class::one_way_hint(float duration, float fromX, float fromY, float toX, float toY, float delay,
                                float angle) {
    if (!handPointer) return;
    handPointer->setRotation(angle);
    handPointer->stopAllActions();
    handPointer->setPosition(fromX, fromY);
    handPointer->setVisible(false);
    handPointer->setGlobalZ(10);
    handPointer->setScale(0);
    // One round takes 0.2 s plus twice the duration: 2.2 s for a duration of 1. The jump back to
    // the start comes while the scale is 0, so it isn't seen.
    handPointer->run(act::repeatForever(act::sequence(act::scaleTo(0.1f, 1.0f), act::moveTo(duration, {toX, toY}),
                                                      act::scaleTo(0.1f, 0.0f), act::delay(duration),
                                                      act::moveTo(0.0f, {fromX, fromY}))));
    // Runs beside the loop, which is already going while hidden: with duration 1 and delay 0.5 the
    // hand appears 0.4 s into its first slide.
    handPointer->run(act::sequence(act::delay(delay), act::show()));
}

void helper_class::parti_main(Vec2 position, float delay) {
    burstEmitter = addChild(make<ParticleEmitter>(burstFile(Engine::get().random().next32())));
    burstEmitter->setPosition(position);
    burstEmitter->setScale(meanDesignScale());
    burstEmitter->stop();
    burstEmitter->setGlobalZ(12);
    unschedule("reset_parti");
    scheduleOnce("reset_parti", delay, [this] { reset_parti(); });
}

void helper_class::reset_parti() {
    playEffectOnce(Engine::get().random().next32() % 2 == 0 ? "Partica_1.mp3" : "Partica_2.mp3");
    if (burstEmitter) burstEmitter->reset();
}

// Has its own emitter and key, so it can overlap parti_main without cancelling its pending burst.
void helper_class::parti_main_two(Vec2 position, float delay) {
    burstEmitterTwo = addChild(make<ParticleEmitter>(burstFile(Engine::get().random().next32())));
    burstEmitterTwo->setPosition(position);
    burstEmitterTwo->setGlobalZ(12);
    burstEmitterTwo->setScale(meanDesignScale());
    burstEmitterTwo->stop();
    unschedule("reset_partitwo");
    scheduleOnce("reset_partitwo", delay, [this] { reset_partitwo(); });
}

void helper_class::reset_partitwo() {
    playEffectOnce("Partica_1.mp3");
    if (burstEmitterTwo) burstEmitterTwo->reset();
}

void helper_class::parti_full_main(float delay) {
    finaleEmitter = addChild(make<ParticleEmitter>("full_clean.plist"));
    // A point of the play area, not scaled: offset with it on every shape.
    finaleEmitter->setPosition(512 + GameLayerPositionX, 384 + GameLayerPositionY);
    finaleEmitter->setScale(designScaleX(), designScaleY());
    finaleEmitter->stop();
    unschedule("reset_parti_full");
    scheduleOnce("reset_parti_full", delay, [this] { reset_parti_full(); });
}

void helper_class::reset_parti_full() {
    playEffectOnce("Partica_1.mp3");
    if (finaleEmitter) finaleEmitter->reset();
}

void helper_class::parti_full_main1() {
    const struct { const char* picture; Vec2 at; } petals[] = {
        {"Flower_New_1.png", {320, GameLayerPositionY + 1136}},
        {"Flower_New_2.png", {340, 1136}},
    };
    for (auto& p : petals) {
        auto snow = ParticleEmitter::snow();
        auto* e = addChild(snow);
        e->setPicture(p.picture);
        e->setPosition(p.at);
        e->setSpeed(100);
        e->setScale(designScaleX(), designScaleY());
        e->reset();
    }
}

// Scales are absolute: the node ends at 1.0 whatever it had, so this suits nodes that rest at 1;
// Scale_in_out_2_once takes the resting scale instead.
void helper_class::Scale_in_out_once(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->run(act::sequence(act::scaleTo(0.2f, 0.93f), act::scaleTo(0.2f, 1.0f)));
}

void helper_class::Tap_sound() { playEffectOnce("tap_sound.mp3"); }

void helper_class::Scale_in_out(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->run(act::repeatForever(act::sequence(act::scaleTo(0.2f, 0.9f), act::scaleTo(0.2f, 1.0f))));
}

// s is the resting scale: 0.8 swings between 0.7 and 0.8.
void helper_class::Scale_in_out_2(Node* node, float s) {
    if (!node) return;
    node->stopAllActions();
    node->run(act::repeatForever(act::sequence(act::scaleTo(0.4f, s - 0.1f), act::scaleTo(0.4f, s))));
}

void helper_class::Scale_in_out_2_once(Node* node, float s) {
    if (!node) return;
    node->stopAllActions();
    node->run(act::sequence(act::scaleTo(0.4f, s - 0.1f), act::scaleTo(0.4f, s)));
}

// Shows the hand at once, without waiting for the delay of one_way_hint, and starts no movement.
void helper_class::show_hint() {
    if (handPointer) handPointer->setVisible(true);
}

void helper_class::blink_hint(float delay, float x, float y) {
    if (!hintGlow) return;
    hintGlow->stopAllActions();
    hintGlow->setVisible(false);
    hintGlow->setPosition(x * designScaleX(), y * designScaleY());
    hintGlow->run(act::repeatForever(act::sequence(act::scaleTo(0.2f, 0.9f), act::scaleTo(0.2f, 1.0f))));
    hintGlow->run(act::sequence(act::delay(delay), act::show()));
}

// The fades sit in the same sequence as the delay, so they begin only after the hand is shown; in
// blink_hint the pulse already runs while hidden.
void helper_class::blink_hint_2(float delay, float x, float y) {
    if (!handBlinker) return;
    handBlinker->stopAllActions();
    handBlinker->setVisible(false);
    handBlinker->setPosition(x * designScaleX(), y * designScaleY());
    // 4294967295 repeats: for ever in practice.
    handBlinker->run(act::sequence(act::delay(delay), act::show(),
                                   act::repeatForever(act::sequence(act::fadeIn(0.75f), act::fadeOut(0.75f)))));
}
