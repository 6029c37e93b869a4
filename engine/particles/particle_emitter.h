// A particle emitter node. Particles live in the emitter's parent space: each
// one keeps the point where the emitter stood when it was born, so moving the
// emitter (placing a burst) leaves earlier particles where they were, while
// the emitter's scale and rotation, and any move of the parent, apply to all.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/platform/random.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

struct Particle {
    Vec2 pos;     // from the birth point, in emitter units
    Vec2 origin;  // the emitter's position in its parent at birth
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float life = 0;  // seconds left
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial mode: circles `centre` (radians).
    float angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;
    Vec2 centre;
};

class ParticleEmitter : public Node {
public:
    // Reads the description through the engine's files. A missing or damaged
    // file gives an emitter that emits nothing.
    explicit ParticleEmitter(const std::string& file);
    explicit ParticleEmitter(ParticleConfig config, RefPtr<Texture> texture = nullptr);
    // The built-in falling-flake emitter (endless); the game gives it a picture.
    static RefPtr<ParticleEmitter> snow();
    const char* kind() const override { return "particles"; }

    // No new particles; live ones die out.
    void stop();
    // Clears all particles and starts emitting from the beginning (a finite
    // emitter bursts again).
    void reset();
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // False when the description could not be read.
    bool loaded() const { return loaded_; }
    const std::string& file() const { return file_; }

    const ParticleConfig& config() const { return config_; }
    // Takes a new description (checked) and its blend; live particles carry on.
    void setConfig(ParticleConfig config);
    void setSpeed(float speed);
    void setGravity(Vec2 gravity);
    void setStartColor(Color4F c);
    void setStartColorVariance(Color4F c);
    void setEndColor(Color4F c);
    void setEndColorVariance(Color4F c);
    void setPositionVariance(Vec2 v);
    void setDuration(float seconds);

    Texture* texture() const { return texture_.get(); }
    void setTexture(RefPtr<Texture> texture) { texture_ = std::move(texture); }
    // Through the engine's texture cache.
    void setPicture(const std::string& file);
    // The pair used for drawing, for premultiplied colours (the file's pair is
    // converted on load).
    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc b) { blend_ = b; }

    // One simulation step; the per-frame update calls it with the frame's dt.
    void update(float dt);

    void onEnter() override;
    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;

private:
    void spawn(Random& random);
    void advance(Particle& p, float dt) const;
    RefPtr<Texture> loadTexture() const;

    std::string file_;
    ParticleConfig config_;
    bool loaded_ = false;
    RefPtr<Texture> texture_;
    BlendFunc blend_;

    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    Random ownRandom_;  // only when no engine is running
};

}  // namespace engine
