// The native start-up entry point: desktop hosts call it once the engine exists,
// Android when the library loads (before the engine). It creates the game's
// application object, which then becomes Application::current(); a second call
// replaces the first object.
#pragma once

namespace game {
void nativeStart();
}
