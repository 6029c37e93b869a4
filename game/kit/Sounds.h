// Effects played once, as most of the game's sounds are.
#pragma once

#include <string>

// Returns the effect id.
unsigned int playEffectOnce(const std::string& file);
void stopEffect(unsigned int id);
