// STAND-IN, see spa_View.h.
#include "game/care/spa_View.h"

engine::RefPtr<engine::Scene> spa_View::createScene() { return makePendingScene<spa_View>("spa_View"); }
