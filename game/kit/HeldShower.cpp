// The held shower: its picture and its water.
#include "game/kit/HeldShower.h"

#include "engine/particles/particle_emitter.h"

using namespace engine;

// The emitter is a child of the sprite, so the water follows the head when the screen moves or
// scales it, and its place is a fraction of the picture's size.
Sprite* addHeldShower(Node& screen) {
    auto* shower = screen.addChild(make<Sprite>("HMS_Tool_3_1.png"));
    shower->setAnchor({0.75f, 0.9f});
    Size s = shower->contentSize();
    shower->addChild(make<ParticleEmitter>("showerParticle.plist"), 1)->setPosition(0.54f * s.width, 0.96f * s.height);
    return shower;
}
