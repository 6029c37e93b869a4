// STAND-IN, see HairSpaScreen.h.
#include "game/care/HairSpaScreen.h"

engine::RefPtr<engine::Scene> HairSpaScreen::createScene() { return makePendingScene<HairSpaScreen>("HairSpaScreen"); }
