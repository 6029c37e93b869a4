// The native start-up entry point: hosts call it once the engine exists; it
// creates the game's application object, which then becomes Application::current().
#pragma once

namespace game {
void nativeStart();
}
