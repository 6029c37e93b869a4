// STAND-IN, see HaldiScreen.h.
#include "game/ceremonies/HaldiScreen.h"

engine::RefPtr<engine::Scene> HaldiScreen::createScene() { return makePendingScene<HaldiScreen>("HaldiScreen"); }
