/*
 * Keeps one process-wide pointer to the newest application; destroying an older one leaves the
 * newer current.
 */
#include "engine/platform/application.h"

namespace engine {

namespace {
Application* currentApp = nullptr;
}

Application::Application() { currentApp = this; }

Application::~Application() {
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() { return currentApp; }

}  // namespace engine
