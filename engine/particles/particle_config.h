// A particle description: the keys of the XML property-list format, read and
// checked so the simulation can trust every value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/scene/geometry.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radial = 1 };

// Angles are degrees counter-clockwise from +x (90 = up); particle rotations are
// degrees clockwise, like node rotations. Lengths are in emitter units.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds of emission; negative = endless
    float rate = 0;       // births per second as the file gives it; 0 = derived
    EmitterMode mode = EmitterMode::Gravity;
    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // kSameSize keeps the start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    Vec2 positionVariance;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity mode.
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // Radial mode: particles start at maxRadius from the centre and end at minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // GL factors as the file names them, for straight-alpha colours.
    BlendFunc fileBlend{gl_factor::SrcAlpha, gl_factor::OneMinusSrcAlpha};
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip-compressed picture

    static constexpr float kSameSize = -1;

    // Particles born per second: the file's emissionRate when it gives one
    // (bursts: the whole pool within the duration), else the whole pool once
    // per lifespan (0 when nothing lives).
    float emissionRate() const {
        if (rate > 0) return rate;
        return lifespan > 0 ? float(maxParticles) / lifespan : 0.0f;
    }
};

// Caps that keep a damaged or hostile file from asking for absurd work.
constexpr int kMaxParticlesCap = 10000;
constexpr float kMaxParticleValue = 1e6f;
constexpr float kMaxLifespan = 3600.0f;

// Reads a property list whose top element is a dictionary. Unknown keys are
// ignored; a key with a value of the wrong kind keeps its default. Null when
// the text is not such a property list.
std::optional<ParticleConfig> parseParticleConfig(std::string_view xml);

// Clamps every value into the range the simulation handles (also used for
// configs built in code).
void sanitize(ParticleConfig& config);

// The blend pair to draw with, given that our pictures and vertex colours are
// premultiplied: a source factor of source-alpha becomes one.
BlendFunc premultipliedBlend(BlendFunc fileBlend);

// Slow flakes drifting down across the design width, endless; give it a picture.
ParticleConfig snowConfig();

}  // namespace engine
