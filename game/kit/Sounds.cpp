/*
 * Plays effects through the engine's audio, the two starters differing only in the loop flag; the
 * id each returns is what stopEffect needs to end that sound.
 */
#include "game/kit/Sounds.h"

#include "engine/platform/engine.h"

unsigned int playEffectOnce(const std::string& file) {
    return static_cast<unsigned int>(engine::Engine::get().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f));
}

unsigned int playEffectLooped(const std::string& file) {
    return static_cast<unsigned int>(engine::Engine::get().audio().playEffect(file, true, 1.0f, 0.0f, 1.0f));
}

void stopEffect(unsigned int id) { engine::Engine::get().audio().stopEffect(static_cast<int>(id)); }

void stopAllEffects() { engine::Engine::get().audio().stopAllEffects(); }
