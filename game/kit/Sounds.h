// Sound effects: most play once, a tool in hand loops its own.
#pragma once

#include <string>

// Returns the effect id.
unsigned int playEffectOnce(const std::string& file);
// Plays until stopped (a tool's sound while it is in hand).
unsigned int playEffectLooped(const std::string& file);
void stopEffect(unsigned int id);
void stopAllEffects();
