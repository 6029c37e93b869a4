// Stand-in until the game's own start-up lands: an empty first scene.
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "game/entry.h"

#include <memory>

namespace game {
namespace {
class PlaceholderApp : public engine::Application {
public:
    bool launch() override {
        engine::Engine::get().scenes().runFirst(engine::make<engine::Scene>());
        return true;
    }
};
std::unique_ptr<PlaceholderApp> app;
}  // namespace

void nativeStart() { app = std::make_unique<PlaceholderApp>(); }
}  // namespace game
