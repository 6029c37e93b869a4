/*
 * Simulates a pool of particles and writes the live ones into a draw command as textured quads.
 * Entering the scene schedules update, which first lets spawn add births while the emitter is
 * active and the pool has room, then ages the pool, moves survivors through advance and removes
 * the dead. draw only reads the result. Configs are sanitized on the way in, and both the pool
 * limit and the 16-bit vertex indices rely on that.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/embedded_picture.h"
#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Rates of change divide by the life; a near-zero life must not make them huge.
constexpr float kShortestLife = 1e-3f;

// Stretches the generator's unit value to a signed one: 0.25 becomes -0.5. Multiplied by a
// variance, it gives the offset from the base value.
float spread(Random& random) { return random.unit() * 2.0f - 1.0f; }

// NaN fails the first comparison and becomes 0.
float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

uint8_t toByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

Color4F varied(Color4F base, Color4F var, Random& random) {
    // Draw order r, g, b, a keeps sequences stable across compilers.
    float r = clamp01(base.r + var.r * spread(random));
    float g = clamp01(base.g + var.g * spread(random));
    float b = clamp01(base.b + var.b * spread(random));
    float a = clamp01(base.a + var.a * spread(random));
    return {r, g, b, a};
}

// Keeps the slash so that a name can be appended directly: "fx/a.plist" gives "fx/", and a bare
// name gives an empty string.
std::string directoryOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const std::string& file) : file_(file) {
    Engine* e = Engine::current();
    std::optional<ParticleConfig> parsed;
    if (e) {
        auto text = e->files().readText(file);
        if (text) parsed = parseParticleConfig(*text);
        if (!parsed) e->reportAsset(file, text ? "damaged particle description" : "missing particle description");
    }
    // After a failed read config_ keeps its defaults, where the pool size and rate are 0, so
    // update never spawns.
    loaded_ = parsed.has_value();
    if (parsed) config_ = std::move(*parsed);
    blend_ = premultipliedBlend(config_.fileBlend);
    // loadTexture reads config_ and file_, so both must be set before this call.
    texture_ = loadTexture();
    particles_.reserve(size_t(config_.maxParticles));
}

ParticleEmitter::ParticleEmitter(ParticleConfig config, RefPtr<Texture> texture)
    : config_(std::move(config)), loaded_(true), texture_(std::move(texture)) {
    // Must come before the reserve below, since a negative maxParticles would turn into an
    // enormous size_t.
    sanitize(config_);
    blend_ = premultipliedBlend(config_.fileBlend);
    particles_.reserve(size_t(config_.maxParticles));
}

RefPtr<ParticleEmitter> ParticleEmitter::snow() { return make<ParticleEmitter>(snowConfig()); }

// Tries the picture beside the description, then the bare name, then the embedded data, and
// returns null when none works. An empty texture from the cache counts as not found.
RefPtr<Texture> ParticleEmitter::loadTexture() const {
    Engine* e = Engine::current();
    const std::string& name = config_.textureFileName;
    // A name read from the description may not reach outside the game's folders.
    if (e && FileSystem::isContainedName(name)) {
        // A picture beside the description wins over one of the same name elsewhere.
        std::string dir = directoryOf(file_);
        if (!dir.empty()) {
            auto t = e->textures().get(dir + name);
            if (!t->empty()) return t;
        }
        auto t = e->textures().get(name);
        if (!t->empty()) return t;
    }
    if (config_.textureImageData.empty()) return nullptr;
    Image img = decodeEmbeddedPicture(config_.textureImageData);
    if (img.empty()) return nullptr;
    auto t = make<Texture>(name.empty() ? file_ + "#texture" : name, img.width, img.height);
    // The pixels are moved out here, so the width and height had to be read in the statement
    // before.
    t->setPixels(std::move(img));
    return t;
}

// Replaces a blend chosen with setBlend by the one from the new config, but leaves the texture
// alone. A smaller pool drops particles from the end of the vector.
void ParticleEmitter::setConfig(ParticleConfig config) {
    sanitize(config);
    config_ = std::move(config);
    blend_ = premultipliedBlend(config_.fileBlend);
    if (particles_.size() > size_t(config_.maxParticles)) particles_.resize(size_t(config_.maxParticles));
}

// Affects later births only, since live particles carry their own velocity.
void ParticleEmitter::setSpeed(float speed) {
    config_.speed = speed;
    sanitize(config_);
}

// Gravity is read from the config at every step, so this also bends the paths of live particles.
void ParticleEmitter::setGravity(Vec2 gravity) {
    config_.gravity = gravity;
    sanitize(config_);
}

void ParticleEmitter::setStartColor(Color4F c) {
    config_.startColor = c;
    sanitize(config_);
}

void ParticleEmitter::setStartColorVariance(Color4F c) {
    config_.startColorVariance = c;
    sanitize(config_);
}

void ParticleEmitter::setEndColor(Color4F c) {
    config_.finishColor = c;
    sanitize(config_);
}

void ParticleEmitter::setEndColorVariance(Color4F c) {
    config_.finishColorVariance = c;
    sanitize(config_);
}

void ParticleEmitter::setPositionVariance(Vec2 v) {
    config_.positionVariance = v;
    sanitize(config_);
}

// Does not restart an emitter that has already stopped; reset does that.
void ParticleEmitter::setDuration(float seconds) {
    config_.duration = seconds;
    sanitize(config_);
}

void ParticleEmitter::setPicture(const std::string& file) {
    Engine* e = Engine::current();
    texture_ = e ? e->textures().get(file) : nullptr;
}

// Live particles keep moving because the ageing loop in update runs whether or not the emitter is
// active.
void ParticleEmitter::stop() {
    active_ = false;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    // Here rather than in the constructor: a removal with cleanup drops schedules.
    scheduleUpdate([this](float dt) { update(dt); });
}

// Does not check the pool limit; the caller must have made sure there is room.
void ParticleEmitter::spawn(Random& random) {
    const ParticleConfig& c = config_;
    Particle p;
    p.origin = position();
    // Fixed draw order so a seed gives the same particles everywhere.
    float life = c.lifespan + c.lifespanVariance * spread(random);
    p.life = std::max(0.0f, life);
    float span = std::max(p.life, kShortestLife);

    p.pos.x = c.positionVariance.x * spread(random);
    p.pos.y = c.positionVariance.y * spread(random);

    p.color = varied(c.startColor, c.startColorVariance, random);
    Color4F end = varied(c.finishColor, c.finishColorVariance, random);
    // Change per second, so that the end colour is reached as the life runs out: alpha going from
    // 1 to 0.6 over 10 seconds gives -0.04.
    p.deltaColor = {(end.r - p.color.r) / span, (end.g - p.color.g) / span, (end.b - p.color.b) / span,
                    (end.a - p.color.a) / span};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread(random));
    float endSize = p.size;
    // With kSameSize no random number is drawn for the end size, so this setting shifts the
    // sequence for everything drawn after it.
    if (c.finishSize != ParticleConfig::kSameSize)
        endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread(random));
    p.deltaSize = (endSize - p.size) / span;

    p.rotation = c.rotationStart + c.rotationStartVariance * spread(random);
    float endRotation = c.rotationEnd + c.rotationEndVariance * spread(random);
    p.deltaRotation = (endRotation - p.rotation) / span;

    // The flight direction in gravity mode, and the starting position on the circle in radial
    // mode.
    float angle = (c.angle + c.angleVariance * spread(random)) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * spread(random);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * spread(random);
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread(random);
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * spread(random);
        float endRadius = c.minRadius + c.minRadiusVariance * spread(random);
        p.centre = p.pos;
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / span;
        p.angularSpeed = (c.rotatePerSecond + c.rotatePerSecondVariance * spread(random)) * kDegToRad;
        p.pos = p.centre + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on its birth point has no outward direction, and dividing by its zero
        // length would give NaN.
        if (len > 0) radial = p.pos / len;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so a step already moves with the new velocity. From
        // rest, an acceleration of -4 over 0.5 seconds gives velocity -2 and a move of -1;
        // swapping the lines would alter every path.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleEmitter::update(float dt) {
    // Written this way round to reject NaN along with zero and negative steps.
    if (!(dt > 0)) return;
    Engine* e = Engine::current();
    Random& random = e ? e->random() : ownRandom_;

    float rate = config_.emissionRate();
    if (active_ && rate > 0) {
        float interval = 1.0f / rate;
        auto max = size_t(config_.maxParticles);
        if (particles_.size() < max) emitCounter_ += dt;
        // The remainder carries over to keep the average rate independent of frame length. At 10
        // births per second a step of 0.25 gives two births and leaves about 0.05.
        while (particles_.size() < max && emitCounter_ >= interval) {
            spawn(random);
            emitCounter_ -= interval;
        }
        // A full pool does not save up births for later.
        if (particles_.size() >= max) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        // Strictly greater, and tested after the births, so a duration of 0 still emits during one
        // step.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stop();
    }

    // Particles born in this step are aged here too, so one whose life is no longer than the step
    // disappears before it is drawn.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put so that the moved particle gets its own turn. Pool order, and with it drawing
            // order, is therefore not birth order.
            p = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleEmitter::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    if (particles_.empty() || !texture_ || texture_->empty() || opacity == 0) return;
    // Particles sit at their birth point in the parent; bring that into our frame.
    Affine toParent = nodeToParent();
    Affine linear = toParent;
    // Offsets between two points are converted below, and a translation would be wrongly added to
    // them.
    linear.tx = linear.ty = 0;
    // A flattened transform has no inverse.
    if (linear.a * linear.d - linear.b * linear.c == 0) return;  // scaled to nothing
    Affine fromParent = linear.inverse();
    Vec2 here = position();

    float v0 = 1, v1 = 0;
    if (texture_->flippedV) std::swap(v0, v1);
    Color3 tint = color();
    float nodeAlpha = opacity / 255.0f;

    auto& cmd = pass.add(this, globalZ());
    cmd.texture = texture_;
    cmd.blend = blend_;
    cmd.verts.reserve(particles_.size() * 4);
    cmd.indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // Cancels the emitter's own movement since the birth. With scale 2, born at x 100 and now
        // at 140, the offset of -40 becomes -20 here, and the world transform doubles it back to
        // -40.
        Vec2 local = p.pos + fromParent.apply(p.origin - here);
        Vec2 centre = world.apply(local);
        float h = p.size * 0.5f;
        // Clockwise rotation, as for nodes.
        float r = -p.rotation * kDegToRad;
        float cs = std::cos(r) * h, sn = std::sin(r) * h;
        // ex and ey are the quad's half-edges after the particle's rotation and the world
        // transform, so node scale and skew shape the quad too.
        Vec2 ex(world.a * cs + world.c * sn, world.b * cs + world.d * sn);
        Vec2 ey(-world.a * sn + world.c * cs, -world.b * sn + world.d * cs);

        float a = clamp01(p.color.a) * nodeAlpha;
        // Colour is multiplied by alpha to suit the premultiplied blend: full red at alpha 0.5
        // with a white tint gives 128.
        uint8_t cr = toByte(clamp01(p.color.r) * a * tint.r / 255.0f);
        uint8_t cg = toByte(clamp01(p.color.g) * a * tint.g / 255.0f);
        uint8_t cb = toByte(clamp01(p.color.b) * a * tint.b / 255.0f);
        uint8_t ca = toByte(a);

        // Fits 16 bits because the pool is capped at 10000 particles, which makes at most 40000
        // vertices.
        auto base = static_cast<uint16_t>(cmd.verts.size());
        // Runs around the quad from the -ex -ey corner, so triangles 0-1-2 and 0-2-3 share a
        // diagonal. The texture coordinates below follow the same order.
        Vec2 corners[4] = {centre - ex - ey, centre + ex - ey, centre + ex + ey, centre - ex + ey};
        float us[4] = {0, 1, 1, 0}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) cmd.verts.push_back({corners[i].x, corners[i].y, us[i], vs[i], cr, cg, cb, ca});
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) cmd.indices.push_back(static_cast<uint16_t>(base + i));
    }
}

}  // namespace engine
