// An invisible layer a screen adds to itself for the pointing-hand hints,
// celebratory bursts with a sound, and short scale pulses.
#pragma once

#include "engine/particles/particle_emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class helper_class : public engine::Layer {
public:
    helper_class() { setName("helper_class"); }

    // Builds the three hint sprites (hidden); every other hint call needs them.
    void Hint_main();
    void hide_hint();
    // The dragging hand: shows after `delay`, then loops pop in, slide, pop out, pause.
    void one_way_hint(float duration, float fromX, float fromY, float toX, float toY, float delay, float angle);
    // A burst after `delay`; a newer call before it fires replaces it.
    void parti_main(engine::Vec2 position, float delay);
    void parti_full_main(float delay);
    void Scale_in_out_once(engine::Node* node);
    void Tap_sound();

    // Offered for completeness; no screen calls these.
    void Scale_in_out(engine::Node* node);
    void Scale_in_out_2(engine::Node* node, float s);
    void Scale_in_out_2_once(engine::Node* node, float s);
    void show_hint();
    void start_hint() {}
    void blink_hint(float delay, float x, float y);
    void blink_hint_2(float delay, float x, float y);
    void parti_main_two(engine::Vec2 position, float delay);
    void parti_full_main1();

    engine::Sprite* handPointer = nullptr;
    engine::Sprite* hintGlow = nullptr;
    engine::Sprite* handBlinker = nullptr;
    engine::ParticleEmitter* burstEmitter = nullptr;
    engine::ParticleEmitter* burstEmitterTwo = nullptr;
    engine::ParticleEmitter* finaleEmitter = nullptr;

private:
    void reset_parti();
    void reset_partitwo();
    void reset_parti_full();
};
