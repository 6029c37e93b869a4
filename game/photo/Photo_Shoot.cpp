// STAND-IN, see Photo_Shoot.h.
#include "game/photo/Photo_Shoot.h"

engine::RefPtr<engine::Scene> Photo_Shoot::createScene() { return makePendingScene<Photo_Shoot>("Photo_Shoot"); }
