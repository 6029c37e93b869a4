// STAND-IN, see HMahendiSelectionScreen.h.
#include "game/henna/HMahendiSelectionScreen.h"

engine::RefPtr<engine::Scene> HMahendiSelectionScreen::createScene() { return makePendingScene<HMahendiSelectionScreen>("HMahendiSelectionScreen"); }
