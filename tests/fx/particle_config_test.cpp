/*
 * Checks how the text of a particle description turns into a ParticleConfig and a picture, from
 * single functions up to a whole emitter. The first tests call the parser, the blend conversion,
 * the base64 decoder and the inflater directly, without an engine. The later ones use the engine
 * and temporary folder of FxTest: they write a description and its pictures, build an emitter by
 * file name, then look at its config, texture and particle count. The files have to be written
 * before the emitter is made, because the checks on its config and texture follow at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/particles/embedded_picture.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_emitter.h"
#include "fx_fixture.h"
#include "particle_files.h"

namespace {

using namespace engine;
using namespace fx_test;

// One row serves both directions: key and value are written into the description, and read fetches
// the field in which that value has to arrive.
struct KeyCase {
    const char* key;
    float value;
    std::function<float(const ParticleConfig&)> read;
};

TEST(ParticleConfigParse, ReadsEveryKey) {
    // Neighbouring keys carry different values, so a key stored in its neighbour's field is
    // caught: gravityx is -3 and gravityy is -98. Keep this in mind when adding a row.
    const KeyCase cases[] = {
        {"duration", 2.5f, [](auto& c) { return c.duration; }},
        {"emissionRate", 77, [](auto& c) { return c.rate; }},
        {"angle", 33, [](auto& c) { return c.angle; }},
        {"angleVariance", 4, [](auto& c) { return c.angleVariance; }},
        {"speed", 120, [](auto& c) { return c.speed; }},
        {"speedVariance", 7, [](auto& c) { return c.speedVariance; }},
        {"gravityx", -3, [](auto& c) { return c.gravity.x; }},
        {"gravityy", -98, [](auto& c) { return c.gravity.y; }},
        {"radialAcceleration", 11, [](auto& c) { return c.radialAccel; }},
        {"radialAccelVariance", 12, [](auto& c) { return c.radialAccelVariance; }},
        {"tangentialAcceleration", 13, [](auto& c) { return c.tangentialAccel; }},
        {"tangentialAccelVariance", 14, [](auto& c) { return c.tangentialAccelVariance; }},
        {"particleLifespan", 1.5f, [](auto& c) { return c.lifespan; }},
        {"particleLifespanVariance", 0.25f, [](auto& c) { return c.lifespanVariance; }},
        {"startParticleSize", 30, [](auto& c) { return c.startSize; }},
        {"startParticleSizeVariance", 5, [](auto& c) { return c.startSizeVariance; }},
        {"finishParticleSize", 6, [](auto& c) { return c.finishSize; }},
        {"finishParticleSizeVariance", 2, [](auto& c) { return c.finishSizeVariance; }},
        {"startColorRed", 0.1f, [](auto& c) { return c.startColor.r; }},
        {"startColorGreen", 0.2f, [](auto& c) { return c.startColor.g; }},
        {"startColorBlue", 0.3f, [](auto& c) { return c.startColor.b; }},
        {"startColorAlpha", 0.4f, [](auto& c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.05f, [](auto& c) { return c.startColorVariance.r; }},
        {"startColorVarianceGreen", 0.06f, [](auto& c) { return c.startColorVariance.g; }},
        {"startColorVarianceBlue", 0.07f, [](auto& c) { return c.startColorVariance.b; }},
        {"startColorVarianceAlpha", 0.08f, [](auto& c) { return c.startColorVariance.a; }},
        {"finishColorRed", 0.5f, [](auto& c) { return c.finishColor.r; }},
        {"finishColorGreen", 0.6f, [](auto& c) { return c.finishColor.g; }},
        {"finishColorBlue", 0.7f, [](auto& c) { return c.finishColor.b; }},
        {"finishColorAlpha", 0.8f, [](auto& c) { return c.finishColor.a; }},
        {"finishColorVarianceRed", 0.15f, [](auto& c) { return c.finishColorVariance.r; }},
        {"finishColorVarianceGreen", 0.16f, [](auto& c) { return c.finishColorVariance.g; }},
        {"finishColorVarianceBlue", 0.17f, [](auto& c) { return c.finishColorVariance.b; }},
        {"finishColorVarianceAlpha", 0.18f, [](auto& c) { return c.finishColorVariance.a; }},
        {"sourcePositionVariancex", 40, [](auto& c) { return c.positionVariance.x; }},
        {"sourcePositionVariancey", 50, [](auto& c) { return c.positionVariance.y; }},
        {"rotationStart", 10, [](auto& c) { return c.rotationStart; }},
        {"rotationStartVariance", 20, [](auto& c) { return c.rotationStartVariance; }},
        {"rotationEnd", 30, [](auto& c) { return c.rotationEnd; }},
        {"rotationEndVariance", 40, [](auto& c) { return c.rotationEndVariance; }},
        {"maxRadius", 200, [](auto& c) { return c.maxRadius; }},
        {"maxRadiusVariance", 21, [](auto& c) { return c.maxRadiusVariance; }},
        {"minRadius", 15, [](auto& c) { return c.minRadius; }},
        {"minRadiusVariance", 3, [](auto& c) { return c.minRadiusVariance; }},
        {"rotatePerSecond", 90, [](auto& c) { return c.rotatePerSecond; }},
        {"rotatePerSecondVariance", 9, [](auto& c) { return c.rotatePerSecondVariance; }},
    };
    std::vector<PlistEntry> entries;
    // std::to_string writes six decimals, which is enough for these values to come back as the
    // same float.
    for (const auto& k : cases) entries.push_back({k.key, std::to_string(k.value)});
    entries.push_back({"maxParticles", "321", "integer"});
    // Integers and strings stay out of the table because its read functions return float; they are
    // checked one by one below.
    entries.push_back({"emitterType", "1", "integer"});
    entries.push_back({"blendFuncSource", "1", "integer"});
    entries.push_back({"blendFuncDestination", "769", "integer"});
    entries.push_back({"textureFileName", "spark.png", "string"});
    entries.push_back({"textureImageData", "AAAA", "string"});

    auto c = parseParticleConfig(plistText(entries));
    ASSERT_TRUE(c);
    for (const auto& k : cases) EXPECT_FLOAT_EQ(k.read(*c), k.value) << k.key;
    EXPECT_EQ(c->maxParticles, 321);
    EXPECT_EQ(c->mode, EmitterMode::Radial);
    EXPECT_EQ(c->fileBlend, (BlendFunc{1, 769}));
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_EQ(c->textureImageData, "AAAA");
    // The rate given in the file wins over the derived one, which would be 321 / 1.5 = 214 here.
    EXPECT_FLOAT_EQ(c->emissionRate(), 77);
}

TEST(ParticleConfigParse, EmissionRateDefaultsToOnePoolPerLifespan) {
    auto c = parseParticleConfig(plistText({{"maxParticles", "90", "integer"}, {"particleLifespan", "1.5"}}));
    ASSERT_TRUE(c);
    // No emissionRate is given, so the rate is the pool divided by the lifespan: 90 / 1.5 = 60 per
    // second.
    EXPECT_FLOAT_EQ(c->emissionRate(), 60);
    // A zero lifespan has to give a rate of 0, not the infinity that dividing by it would produce.
    c->lifespan = 0;
    EXPECT_EQ(c->emissionRate(), 0);
}

TEST(ParticleConfigParse, FileBlendBecomesPremultipliedPair) {
    // Premultiplied pixels already contain their alpha, so a source factor of SrcAlpha becomes
    // One; otherwise alpha would be applied twice.
    EXPECT_EQ(premultipliedBlend({gl_factor::SrcAlpha, gl_factor::One}), (BlendFunc{gl_factor::One, gl_factor::One}));
    // The usual transparency pair maps to the default BlendFunc.
    EXPECT_EQ(premultipliedBlend({gl_factor::SrcAlpha, gl_factor::OneMinusSrcAlpha}), BlendFunc{});
    EXPECT_EQ(premultipliedBlend({gl_factor::One, gl_factor::One}), (BlendFunc{gl_factor::One, gl_factor::One}));
    // Pairs whose source factor is not SrcAlpha pass through unchanged.
    EXPECT_EQ(premultipliedBlend({gl_factor::DstColor, gl_factor::Zero}),
              (BlendFunc{gl_factor::DstColor, gl_factor::Zero}));
}

TEST(EmbeddedPicture, Base64Decoding) {
    EXPECT_EQ(*decodeBase64("TWFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
    // Spaces and line breaks inside the data are skipped, as descriptions may wrap it.
    EXPECT_EQ(*decodeBase64("TW E=\n"), (std::vector<uint8_t>{'M', 'a'}));
    // Missing padding is accepted: the two characters carry 12 bits, of which the first 8 are the
    // letter M.
    EXPECT_EQ(*decodeBase64("TQ"), (std::vector<uint8_t>{'M'}));
    // One character outside the alphabet rejects the whole text, and so does data that goes on
    // after the padding.
    EXPECT_FALSE(decodeBase64("TW*u"));
    EXPECT_FALSE(decodeBase64("TQ==TQ=="));
}

TEST(EmbeddedPicture, InflateStopsAtTheLimitAndOnDamage) {
    std::vector<uint8_t> raw(100000, 7);
    auto packed = gzipBytes(raw);
    // The limit is inclusive: exactly 100000 bytes pass, and a limit of 99999 fails. With
    // value_or, a failed call shows up as size 0 instead of reading an empty optional.
    EXPECT_EQ(inflateBytes(packed, raw.size()).value_or(std::vector<uint8_t>{}).size(), raw.size());
    EXPECT_FALSE(inflateBytes(packed, raw.size() - 1));
    // Half a stream has no proper end, so the result has to be a failure and not the bytes
    // unpacked so far.
    packed.resize(packed.size() / 2);
    EXPECT_FALSE(inflateBytes(packed, raw.size()));
}

class ParticleFileTest : public FxTest {};

TEST_F(ParticleFileTest, EmbeddedPictureIsUsedWhenNoFileIsNamedOrItIsMissing) {
    std::string data = embeddedPng(solidImage(4, 2, 255, 0, 0, 128));
    // Both ways to the embedded picture are tried: no file name at all, and a name for which no
    // file exists.
    for (const char* name : {"", "not_there.png"}) {
        auto entries = burstEntries(10, 1, 0, -1);
        // Relies on burstEntries putting textureFileName last; with another order this would
        // overwrite a different key.
        entries.back() = {"textureFileName", name, "string"};
        entries.push_back({"textureImageData", data, "string"});
        files.write("embedded.plist", plistText(entries));
        auto e = make<ParticleEmitter>("embedded.plist");
        ASSERT_TRUE(e->texture()) << name;
        EXPECT_EQ(e->texture()->width(), 4);
        EXPECT_EQ(e->texture()->height(), 2);
        const Image& px = e->texture()->pixels();
        // Four bytes per pixel for 4 x 2 pixels, 32 in all.
        ASSERT_EQ(px.rgba.size(), 4u * 2 * 4);
        EXPECT_TRUE(px.premultiplied);
        // 255 * 128 / 255 = 128, so red drops to the value of alpha. Unmultiplied pixels would
        // still show 255 here.
        EXPECT_EQ(px.rgba[0], 128);  // red, premultiplied by half alpha
        EXPECT_EQ(px.rgba[3], 128);
    }
}

TEST_F(ParticleFileTest, NamedPictureWinsOverEmbeddedOne) {
    // The sizes tell the two pictures apart: 8 x 8 for the named file, 4 x 2 for the embedded one.
    files.write("dot.png", encodePng(solidImage(8, 8, 255, 255, 255, 255)));
    auto entries = burstEntries(10, 1, 0, -1);
    entries.push_back({"textureImageData", embeddedPng(solidImage(4, 2, 255, 0, 0, 255)), "string"});
    files.write("named.plist", plistText(entries));
    auto e = make<ParticleEmitter>("named.plist");
    ASSERT_TRUE(e->texture());
    EXPECT_EQ(e->texture()->width(), 8);
    EXPECT_EQ(e->texture()->name(), "dot.png");
}

TEST_F(ParticleFileTest, PictureBesideADescriptionInAFolder) {
    // The description names plain dot.png, and the temporary folder has none at its top. The
    // picture is found only if the name is looked up in the description's own folder, fx.
    files.write("fx/dot.png", encodePng(solidImage(3, 3, 255, 255, 255, 255)));
    files.write("fx/burst.plist", plistText(burstEntries(10, 1, 0, -1)));
    auto e = make<ParticleEmitter>("fx/burst.plist");
    ASSERT_TRUE(e->texture());
    EXPECT_EQ(e->texture()->width(), 3);
}

// One description and what the emitter should make of it: text is the whole file, maxParticles the
// pool size after clamping, and textured whether a non-empty picture was found.
struct DamagedCase {
    const char* name;
    std::string text;
    bool loaded;
    int maxParticles;
    bool textured;
};

std::string withEntries(std::vector<PlistEntry> extra) {
    auto entries = burstEntries(50, 1, 0.2f, -1);
    entries.erase(entries.begin());  // maxParticles comes from the case
    // Extra entries go to the end, so a key that burstEntries already wrote appears twice and the
    // later value has to win. The picture cases depend on this when they blank textureFileName.
    for (auto& e : extra) entries.push_back(e);
    return plistText(entries);
}

// Damaged, hostile or odd descriptions: the emitter never crashes, never
// exceeds the caps, and emits nothing when the file is unreadable.
TEST_F(ParticleFileTest, DamagedDescriptions) {
    std::string good = plistText(burstEntries(50, 1, 0.2f, -1));
    // One pixel past the limit on one side only, so the picture stays tiny in area and is still
    // refused.
    std::string bigPicture = embeddedPng(solidImage(kMaxEmbeddedSide + 1, 1, 255, 255, 255, 255));
    // A file without a readable dictionary does not load. Once there is a dictionary the file
    // counts as loaded, and bad values are handled one by one: a count of -5 or "lots" becomes 0,
    // "40" as a string is still 40, and 1000000000 is cut to kMaxParticlesCap.
    const DamagedCase cases[] = {
        {"empty file", "", false, 0, false},
        {"not xml", "maxParticles = 50", false, 0, false},
        {"truncated xml", good.substr(0, good.size() / 2), false, 0, false},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>", false, 0, false},
        {"empty dictionary", "<plist><dict/></plist>", true, 0, false},
        {"wrong value kinds", withEntries({{"maxParticles", "lots", "string"}}), true, 0, true},
        {"number as string", withEntries({{"maxParticles", "40", "string"}}), true, 40, true},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>", true, 0, false},
        {"huge count clamped", withEntries({{"maxParticles", "1000000000", "integer"}}), true, kMaxParticlesCap, true},
        {"negative count", withEntries({{"maxParticles", "-5", "integer"}}), true, 0, true},
        {"not a number", withEntries({{"maxParticles", "30", "integer"}, {"speed", "nan"}, {"particleLifespan", "inf"}}),
         true, 30, true},
        {"bad base64", withEntries({{"maxParticles", "30", "integer"},
                                    {"textureFileName", "", "string"},
                                    {"textureImageData", "@@not base64@@", "string"}}),
         true, 30, false},
        {"base64 of garbage", withEntries({{"maxParticles", "30", "integer"},
                                           {"textureFileName", "", "string"},
                                           {"textureImageData", base64({1, 2, 3, 4, 5, 6}), "string"}}),
         true, 30, false},
        {"embedded picture too large", withEntries({{"maxParticles", "30", "integer"},
                                                    {"textureFileName", "", "string"},
                                                    {"textureImageData", bigPicture, "string"}}),
         true, 30, false},
        {"odd blend and type", withEntries({{"maxParticles", "30", "integer"},
                                            {"blendFuncSource", "12345", "integer"},
                                            {"emitterType", "7", "integer"}}),
         true, 30, true},
    };
    // The named picture exists for all cases, so an untextured result comes from the description
    // and not from a missing file.
    files.write("dot.png", encodePng(solidImage(2, 2, 255, 255, 255, 255)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so the emitter has to read it anew each time; a
        // description kept by name would repeat the first case.
        files.write("case.plist", c.text);
        auto* e = scene->addChild(make<ParticleEmitter>("case.plist"));
        EXPECT_EQ(e->loaded(), c.loaded);
        EXPECT_EQ(e->config().maxParticles, c.maxParticles);
        EXPECT_EQ(e->texture() != nullptr && !e->texture()->empty(), c.textured);
        // The file may say nan or inf, but neither may reach the config: a speed that is not a
        // number would spread into each position computed from it.
        EXPECT_TRUE(std::isfinite(e->config().speed));
        EXPECT_TRUE(std::isfinite(e->config().lifespan));
        // The unknown source factor 12345 has to fall back to SrcAlpha; the remaining cases end
        // with that factor too.
        EXPECT_EQ(e->config().fileBlend.src, gl_factor::SrcAlpha);
        // 90 frames are 1.5 s, longer than the 1.2 s that a particle with life 1 ± 0.2 can last,
        // so the pool limit is also tested while particles die and are replaced.
        steps(90);
        EXPECT_LE(e->particleCount(), std::max(c.maxParticles, 0));
        if (c.maxParticles == 0) {
            EXPECT_EQ(e->particleCount(), 0);
        }
        // The result is not needed; drawing just has to get through each case, including those
        // with no picture.
        eng->buildDrawList();
        // The scene is shared by all cases, so each emitter leaves before the next arrives.
        e->removeFromParent();
    }
}

TEST_F(ParticleFileTest, MissingFileEmitsNothing) {
    auto* e = scene->addChild(make<ParticleEmitter>("nowhere.plist"));
    EXPECT_FALSE(e->loaded());
    steps(60);
    EXPECT_EQ(e->particleCount(), 0);
    // A reset normally starts an emitter again, but without a description there is still nothing
    // to emit, so a second of frames follows to show it.
    e->reset();
    steps(60);
    EXPECT_EQ(e->particleCount(), 0);
    // An emitter that failed to load must not add even an empty command to the frame.
    for (const auto& cmd : eng->buildDrawList()) EXPECT_NE(cmd.node, e);
}

}  // namespace
