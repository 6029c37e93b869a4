// Particle descriptions: parse, decode the embedded picture, then run and draw
// the emitter for a simulated second, stopped and restarted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/particles/embedded_picture.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/draw_pass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    auto config = parseParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!config) return 0;
    // The decoded picture is dropped: this only exercises the decoder, and the emitter draws with
    // a 1 x 1 texture instead.
    if (!config->textureImageData.empty()) decodeEmbeddedPicture(config->textureImageData);

    auto emitter = make<ParticleEmitter>(*config, make<Texture>("dot", 1, 1));
    // Uneven scale together with rotation gives the drawing a transform that is more than a plain
    // shift.
    emitter->setScale(1.5f, 0.5f);
    emitter->setRotation(30);
    for (int i = 0; i < 10; ++i) {
        emitter->update(0.1f);
        // Moves the emitter after the sixth step, so the last four run from a new position.
        if (i == 5) emitter->setPosition(40, -20);
    }
    DrawPass pass;
    emitter->visit(pass, Affine::identity(), 200);
    emitter->stop();
    emitter->update(0.1f);
    // Restarts after a stop and one further step, so both changes of state are followed by an
    // update.
    emitter->reset();
    emitter->update(0.1f);
    emitter->visit(pass, Affine::identity(), 255);
    pass.finish();
    return 0;
}
