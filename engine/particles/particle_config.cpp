/*
 * Turns XML property-list text into a ParticleConfig with bounded numbers. The parser walks the
 * dictionary's children, pairs a key with the element after it and hands both to setKey, which
 * writes one field through a lookup table or a special case. A value that cannot be read leaves
 * its field as it was, so one bad entry does not fail the whole parse. sanitize runs last and
 * applies the final limits, and configs built in code go through the same function.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <rapidxml/rapidxml.hpp>

namespace engine {

namespace {

using FloatField = float& (*)(ParticleConfig&);

struct FloatKey {
    const char* name;
    FloatField field;
};

// A lambda without captures converts to a plain function pointer, so the table can reach nested
// members such as startColor.r, which a pointer to member cannot name.
#define FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }

const FloatKey kFloatKeys[] = {
    {"duration", FIELD(duration)},
    {"emissionRate", FIELD(rate)},
    {"angle", FIELD(angle)},
    {"angleVariance", FIELD(angleVariance)},
    {"particleLifespan", FIELD(lifespan)},
    {"particleLifespanVariance", FIELD(lifespanVariance)},
    {"startParticleSize", FIELD(startSize)},
    {"startParticleSizeVariance", FIELD(startSizeVariance)},
    {"finishParticleSize", FIELD(finishSize)},
    {"finishParticleSizeVariance", FIELD(finishSizeVariance)},
    {"startColorRed", FIELD(startColor.r)},
    {"startColorGreen", FIELD(startColor.g)},
    {"startColorBlue", FIELD(startColor.b)},
    {"startColorAlpha", FIELD(startColor.a)},
    {"startColorVarianceRed", FIELD(startColorVariance.r)},
    {"startColorVarianceGreen", FIELD(startColorVariance.g)},
    {"startColorVarianceBlue", FIELD(startColorVariance.b)},
    {"startColorVarianceAlpha", FIELD(startColorVariance.a)},
    {"finishColorRed", FIELD(finishColor.r)},
    {"finishColorGreen", FIELD(finishColor.g)},
    {"finishColorBlue", FIELD(finishColor.b)},
    {"finishColorAlpha", FIELD(finishColor.a)},
    {"finishColorVarianceRed", FIELD(finishColorVariance.r)},
    {"finishColorVarianceGreen", FIELD(finishColorVariance.g)},
    {"finishColorVarianceBlue", FIELD(finishColorVariance.b)},
    {"finishColorVarianceAlpha", FIELD(finishColorVariance.a)},
    {"sourcePositionVariancex", FIELD(positionVariance.x)},
    {"sourcePositionVariancey", FIELD(positionVariance.y)},
    {"rotationStart", FIELD(rotationStart)},
    {"rotationStartVariance", FIELD(rotationStartVariance)},
    {"rotationEnd", FIELD(rotationEnd)},
    {"rotationEndVariance", FIELD(rotationEndVariance)},
    {"speed", FIELD(speed)},
    {"speedVariance", FIELD(speedVariance)},
    {"gravityx", FIELD(gravity.x)},
    {"gravityy", FIELD(gravity.y)},
    {"radialAcceleration", FIELD(radialAccel)},
    {"radialAccelVariance", FIELD(radialAccelVariance)},
    {"tangentialAcceleration", FIELD(tangentialAccel)},
    {"tangentialAccelVariance", FIELD(tangentialAccelVariance)},
    {"maxRadius", FIELD(maxRadius)},
    {"maxRadiusVariance", FIELD(maxRadiusVariance)},
    {"minRadius", FIELD(minRadius)},
    {"minRadiusVariance", FIELD(minRadiusVariance)},
    {"rotatePerSecond", FIELD(rotatePerSecond)},
    {"rotatePerSecondVariance", FIELD(rotatePerSecondVariance)},
};

#undef FIELD

// The result is a view into the caller's buffer, and text of blanks alone becomes empty.
std::string_view trim(std::string_view s) {
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

using XmlNode = rapidxml::xml_node<char>;

std::string_view nameOf(const XmlNode* n) { return {n->name(), n->name_size()}; }
// The element's text: that of its first text child.
std::string_view textIn(const XmlNode* n) { return {n->value(), n->value_size()}; }

// The next element after `n` among its siblings, or null.
const XmlNode* nextElement(const XmlNode* n) {
    // Stepping over other node types lets stray text sit between a key and its value.
    for (n = n->next_sibling(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return n;
    return nullptr;
}

// A number from <real>, <integer>, <true/>, <false/> or a <string> holding one.
std::optional<double> numberOf(const XmlNode* value) {
    std::string_view kind = nameOf(value);
    if (kind == "true") return 1.0;
    if (kind == "false") return 0.0;
    if (kind != "real" && kind != "integer" && kind != "string") return std::nullopt;
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    std::string text(trim(textIn(value)));
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // The number must fill the whole text: for "12px" strtod stops after 12 and the value is
    // refused. "nan", "inf" and an overflowing "1e999" do parse, so the finite test turns them
    // away.
    if (end != text.c_str() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> textOf(const XmlNode* value) {
    if (nameOf(value) != "string") return std::nullopt;
    return std::string(textIn(value));
}

// Clamps while still a double, because converting a double outside float's range is undefined.
// 1e300 becomes 1e6. The input must not be NaN, which numberOf has already excluded.
float clampValue(double d) {
    return static_cast<float>(std::clamp(d, double(-kMaxParticleValue), double(kMaxParticleValue)));
}

// Accepts 0, 1 or a whole number in the factor range. A fraction such as 770.5 is refused, so the
// later cast to uint32_t loses nothing.
bool isFactor(double d) {
    if (d == 0 || d == 1) return true;
    return d >= gl_factor::SrcColor && d <= 0x0308 && d == std::floor(d);
}

void setKey(ParticleConfig& c, std::string_view key, const XmlNode* value) {
    for (const auto& k : kFloatKeys) {
        if (key != k.name) continue;
        if (auto d = numberOf(value)) k.field(c) = clampValue(*d);
        // A matched key ends the search even when its value was refused, which keeps the earlier
        // value. If a key appears twice, the last readable value wins.
        return;
    }
    if (key == "maxParticles") {
        // The clamp comes before the cast, so a huge number cannot overflow int. -5 gives 0 and
        // 150.9 gives 150.
        if (auto d = numberOf(value)) c.maxParticles = int(std::clamp(*d, 0.0, double(kMaxParticlesCap)));
    } else if (key == "emitterType") {
        // Exactly 1 selects Radial; other readable numbers fall back to Gravity.
        if (auto d = numberOf(value)) c.mode = *d == 1 ? EmitterMode::Radial : EmitterMode::Gravity;
    } else if (key == "blendFuncSource") {
        if (auto d = numberOf(value); d && isFactor(*d)) c.fileBlend.src = uint32_t(*d);
    } else if (key == "blendFuncDestination") {
        if (auto d = numberOf(value); d && isFactor(*d)) c.fileBlend.dst = uint32_t(*d);
    } else if (key == "textureFileName") {
        if (auto s = textOf(value)) c.textureFileName = std::string(trim(*s));
    } else if (key == "textureImageData") {
        // Left untrimmed because decodeBase64 skips whitespace itself.
        if (auto s = textOf(value)) c.textureImageData = std::move(*s);
    }
}

// The finite test comes first because std::clamp would pass NaN straight through. Infinity of
// either sign also becomes the lower bound.
float clampRange(float v, float lo, float hi) {
    if (!std::isfinite(v)) return lo;
    return std::clamp(v, lo, hi);
}

void clampColor(Color4F& c, float lo) {
    c.r = clampRange(c.r, lo, 1);
    c.g = clampRange(c.g, lo, 1);
    c.b = clampRange(c.b, lo, 1);
    c.a = clampRange(c.a, lo, 1);
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::string_view xml) {
    // The parser works in place on a terminated copy.
    std::string text(xml);
    // The nodes point into `text`, so it must outlive them and stay unmodified. setKey copies out
    // the strings it keeps.
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<rapidxml::parse_default>(text.data());
    } catch (const rapidxml::parse_error&) {
        return std::nullopt;
    }
    const XmlNode* plist = doc.first_node("plist");
    const XmlNode* dict = plist ? plist->first_node("dict") : nullptr;
    // A dictionary without the plist wrapper is accepted as well.
    if (!dict) dict = doc.first_node("dict");
    if (!dict) return std::nullopt;

    ParticleConfig c;
    // Keys and values alternate; a key without a value element is skipped.
    for (const XmlNode* n = dict->first_node(); n; n = n->next_sibling()) {
        if (n->type() != rapidxml::node_element || nameOf(n) != "key") continue;
        const XmlNode* value = nextElement(n);
        // For key A, key B, real 5, A is dropped here and the loop goes on to B, which takes the
        // 5. Without this test A would swallow B's name as its value.
        if (!value || nameOf(value) == "key") continue;
        setKey(c, trim(textIn(n)), value);
        n = value;
    }
    // setKey only bounds most numbers to a million either way; narrower limits, such as 0 to 1 for
    // colours, are applied here.
    sanitize(c);
    return c;
}

void sanitize(ParticleConfig& c) {
    c.maxParticles = std::clamp(c.maxParticles, 0, kMaxParticlesCap);
    // Endless emission has a single form, -1. Zero is kept and means a finite emission that ends
    // after its first step.
    if (!std::isfinite(c.duration) || c.duration < 0) c.duration = -1;
    c.duration = std::min(c.duration, kMaxParticleValue);
    c.rate = clampRange(c.rate, 0, kMaxParticleValue);
    c.lifespan = clampRange(c.lifespan, 0, kMaxLifespan);
    c.lifespanVariance = clampRange(c.lifespanVariance, -kMaxLifespan, kMaxLifespan);
    // These fields share one symmetric range. kSameSize is -1 and lies inside it, so the marker in
    // finishSize survives.
    float* plain[] = {
        &c.angle, &c.angleVariance, &c.startSize, &c.startSizeVariance, &c.finishSize,
        &c.finishSizeVariance, &c.positionVariance.x, &c.positionVariance.y, &c.rotationStart,
        &c.rotationStartVariance, &c.rotationEnd, &c.rotationEndVariance, &c.speed, &c.speedVariance,
        &c.gravity.x, &c.gravity.y, &c.radialAccel, &c.radialAccelVariance, &c.tangentialAccel,
        &c.tangentialAccelVariance, &c.maxRadius, &c.maxRadiusVariance, &c.minRadius,
        &c.minRadiusVariance, &c.rotatePerSecond, &c.rotatePerSecondVariance,
    };
    for (float* f : plain) *f = clampRange(*f, -kMaxParticleValue, kMaxParticleValue);
    clampColor(c.startColor, 0);
    clampColor(c.finishColor, 0);
    // Variances may be negative, so their lower bound is -1 rather than 0.
    clampColor(c.startColorVariance, -1);
    clampColor(c.finishColorVariance, -1);
    // Catches an enum value cast from some other integer.
    if (c.mode != EmitterMode::Radial) c.mode = EmitterMode::Gravity;
    if (!isFactor(c.fileBlend.src)) c.fileBlend.src = gl_factor::SrcAlpha;
    if (!isFactor(c.fileBlend.dst)) c.fileBlend.dst = gl_factor::OneMinusSrcAlpha;
}

// Colours here are already multiplied by alpha, so a source-alpha factor would apply it twice:
// full red at alpha 0.5 is stored as 0.5 and would be drawn as 0.25. A factor of one leaves it at
// 0.5.
BlendFunc premultipliedBlend(BlendFunc b) {
    if (b.src == gl_factor::SrcAlpha) b.src = gl_factor::One;
    return b;
}

ParticleConfig snowConfig() {
    ParticleConfig c;
    c.maxParticles = 150;
    c.duration = -1;
    // The rate stays 0, so emissionRate() derives it as 150 / 15 = 10 births per second.
    c.lifespan = 15;
    c.lifespanVariance = 4;
    c.angle = -90;
    c.angleVariance = 8;
    c.speed = 40;
    c.speedVariance = 10;
    c.gravity = {0, -4};
    c.tangentialAccelVariance = 2;
    c.positionVariance = {340, 0};
    c.startSize = 28;
    c.startSizeVariance = 10;
    // Makes spawn reuse each flake's own varied start size, so flakes neither grow nor shrink.
    c.finishSize = ParticleConfig::kSameSize;
    c.rotationStartVariance = 180;
    c.rotationEnd = 180;
    c.rotationEndVariance = 180;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 1, 1, 0.6f};
    return c;
}

}  // namespace engine
