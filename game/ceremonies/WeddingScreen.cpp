// STAND-IN, see WeddingScreen.h.
#include "game/ceremonies/WeddingScreen.h"

engine::RefPtr<engine::Scene> WeddingScreen::createScene() { return makePendingScene<WeddingScreen>("WeddingScreen"); }
