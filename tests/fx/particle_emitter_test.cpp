#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/particles/particle_emitter.h"
#include "engine/render/image_io.h"
#include "engine/scene/layer.h"
#include "fx_fixture.h"
#include "particle_files.h"

namespace {

using namespace engine;
using namespace fx_test;

class EmitterTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        files.write("dot.png", encodePng(solidImage(8, 8, 255, 255, 255, 255)));
    }
    ParticleEmitter* addBurst(int max, float life, float lifeVar, float duration, Node* parent = nullptr) {
        files.write("burst.plist", plistText(burstEntries(max, life, lifeVar, duration)));
        return (parent ? parent : scene.get())->addChild(make<ParticleEmitter>("burst.plist"));
    }
    // A one-particle emitter's first birth comes one lifespan after its start.
    void stepUntilBorn(const ParticleEmitter* e) {
        for (int i = 0; i < 100000 && e->particleCount() == 0; ++i) steps(1);
    }
    // Commands of one node in the frame as drawn now.
    std::vector<DrawCommand> commandsOf(const Node* n) {
        std::vector<DrawCommand> out;
        for (auto& c : eng->buildDrawList())
            if (c.node == n) out.push_back(c);
        return out;
    }
};

struct BurstCase {
    int max;
    float life, lifeVar, duration;
};

// A finite emitter started by reset: it emits rate x duration particles (never
// more than its pool), stops, and every particle is gone once the longest
// life has passed after the last birth.
TEST_F(EmitterTest, BurstCountsAndLifetimes) {
    const BurstCase cases[] = {
        {60, 0.5f, 0.1f, 0.25f},  // rate 120/s: 30 particles
        {200, 1.0f, 0.0f, 0.5f},  // rate 200/s: 100 particles
        {40, 0.25f, 0.05f, 1.0f}, // the pool refills as particles die; never above 40
        {30, 2.0f, 0.5f, 0.0f},   // zero duration: one frame's worth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " duration " << c.duration);
        auto* e = addBurst(c.max, c.life, c.lifeVar, c.duration);
        e->stop();
        steps(30);
        EXPECT_EQ(e->particleCount(), 0) << "a stopped emitter waits for its reset";

        e->reset();
        EXPECT_TRUE(e->isActive());
        float rate = c.max / c.life;
        int frames = framesFor(c.duration) + 1;
        int peak = 0;
        for (int i = 0; i < frames; ++i) {
            steps(1);
            peak = std::max(peak, e->particleCount());
            EXPECT_LE(e->particleCount(), c.max);
        }
        EXPECT_FALSE(e->isActive());
        float expected = std::min<float>(c.max, rate * std::max(c.duration, kFrame));
        if (c.life > c.duration) {
            EXPECT_GE(peak, int(expected) - 2);
            EXPECT_LE(peak, int(expected + rate * kFrame) + 2);
        }
        steps(framesFor(c.life + c.lifeVar) - 1);
        steps(2);
        EXPECT_EQ(e->particleCount(), 0);
        e->removeFromParent();
    }
}

TEST_F(EmitterTest, StopLetsLiveParticlesDieOut) {
    auto* e = addBurst(100, 1.0f, 0.2f, -1);
    steps(60);
    int before = e->particleCount();
    EXPECT_GT(before, 50);
    e->stop();
    EXPECT_FALSE(e->isActive());
    int last = before;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        EXPECT_LE(e->particleCount(), last);
        last = e->particleCount();
    }
    EXPECT_GT(last, 0) << "live ones are not killed by stop";
    steps(framesFor(1.2f));
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(EmitterTest, EndlessEmitterKeepsRateTimesLifespanAlive) {
    struct Case { int max; float life, lifeVar; };
    for (Case c : {Case{200, 2.0f, 0.0f}, Case{120, 1.0f, 0.5f}, Case{10, 0.5f, 0.0f}}) {
        auto* e = addBurst(c.max, c.life, c.lifeVar, -1);
        steps(framesFor(3 * (c.life + c.lifeVar)));
        for (int i = 0; i < 60; ++i) {
            steps(1);
            EXPECT_TRUE(e->isActive());
            EXPECT_LE(e->particleCount(), c.max);
            EXPECT_GE(e->particleCount(), c.max * 0.8) << "max " << c.max;
        }
        e->removeFromParent();
    }
}

// A long frame fills the pool and would leave many births owed; a full pool
// keeps at most one interval's worth, so when the pool empties again births
// come at the emission rate, not all at once.
TEST_F(EmitterTest, AFullPoolDoesNotSaveUpBirths) {
    auto entries = burstEntries(10, 1.0f, 0.0f, -1);
    entries.push_back({"emissionRate", "100"});  // one birth every 0.01 s
    files.write("rate.plist", plistText(entries));
    auto* e = scene->addChild(make<ParticleEmitter>("rate.plist"));
    eng->step(0.5f);  // 50 births due, room for 10
    ASSERT_EQ(e->particleCount(), 10);
    while (e->particleCount() == 10) eng->step(kFrame);
    ASSERT_EQ(e->particleCount(), 0) << "the ten were born together and die together";
    eng->step(kFrame);
    // The one saved interval and this frame's 1/60 s: two births.
    EXPECT_EQ(e->particleCount(), 2);
}

// A description names its picture; a name that climbs out of the game's folders
// (or an absolute path) is not opened, so a damaged or hostile file reads nothing
// of the rest of the system.
TEST_F(EmitterTest, APictureNameOutsideTheGamesFoldersIsNotOpened) {
    std::filesystem::path folder = std::filesystem::path(files.dir()).parent_path();
    std::filesystem::path outside = folder.parent_path() / (folder.filename().string() + "-outside.png");
    {
        std::vector<uint8_t> png = encodePng(solidImage(7, 5, 255, 0, 0, 255));
        std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    files.write("inside.png", encodePng(solidImage(3, 3, 0, 255, 0, 255)));
    for (const std::string& name : {"../" + outside.filename().string(), outside.string(), std::string("inside.png")}) {
        auto entries = burstEntries(10, 1, 0, 0.1f);
        for (auto& e : entries)
            if (e.key == "textureFileName") e.value = name;
        files.write("named.plist", plistText(entries));
        auto* e = scene->addChild(make<ParticleEmitter>("named.plist"));
        int width = e->texture() ? e->texture()->width() : 0;
        EXPECT_EQ(width, name == "inside.png" ? 3 : 0) << name;
        e->removeFromParent();
    }
    std::filesystem::remove(outside);
}

TEST_F(EmitterTest, ResetClearsAndStartsOver) {
    auto* e = addBurst(100, 1.0f, 0, 0.5f);
    steps(20);
    int mid = e->particleCount();
    ASSERT_GT(mid, 0);
    e->reset();
    EXPECT_EQ(e->particleCount(), 0);
    steps(1);
    EXPECT_LT(e->particleCount(), mid);
    steps(framesFor(0.5f) + 1);
    EXPECT_FALSE(e->isActive());
    EXPECT_NEAR(e->particleCount(), 50, 5);
}

TEST_F(EmitterTest, SameSeedGivesTheSameParticles) {
    auto run = [&](uint32_t seed) {
        eng->random().seed(seed);
        auto* e = addBurst(50, 1.0f, 0.3f, -1);
        steps(20);
        std::vector<float> xs;
        for (const auto& p : e->particles()) xs.push_back(p.pos.x + p.velocity.y + p.life);
        e->removeFromParent();
        return xs;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(EmitterTest, GravityModeMotion) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 10;
    c.angle = 90;
    c.speed = 100;
    c.gravity = {0, -100};
    auto* e = scene->addChild(make<ParticleEmitter>(c));
    stepUntilBorn(e);
    ASSERT_EQ(e->particleCount(), 1);
    float t0 = 10 - e->particles()[0].life;
    steps(59);
    const Particle& p = e->particles()[0];
    float t = 10 - p.life;
    EXPECT_NEAR(t - t0, 59 * kFrame, 1e-3);
    // Stepwise integration of y = v t - g t^2 / 2 over about one second.
    EXPECT_NEAR(p.pos.y, 100 * t - 50 * t * t, 3.0f);
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    EXPECT_NEAR(p.velocity.y, 100 - 100 * t, 2.0f);
}

TEST_F(EmitterTest, RadialModeCirclesFromMaxToMinRadius) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.mode = EmitterMode::Radial;
    c.lifespan = 2;
    c.angle = 0;
    c.maxRadius = 100;
    c.minRadius = 20;
    c.rotatePerSecond = 90;
    auto* e = scene->addChild(make<ParticleEmitter>(c));
    stepUntilBorn(e);
    ASSERT_EQ(e->particleCount(), 1);
    steps(59);
    const Particle& p = e->particles()[0];
    float t = 2 - p.life;
    float radius = 100 + (20 - 100) * t / 2;
    EXPECT_NEAR(p.pos.length(), radius, 0.5f);
    float angle = std::atan2(p.pos.y, p.pos.x) * 180 / 3.14159265f;
    EXPECT_NEAR(angle, 90 * t, 0.5f);
}

// One emitter, one command: all particles in a single Triangles command with
// the emitter's texture and the file's blend in premultiplied terms.
TEST_F(EmitterTest, DrawnAsOneCommandPerEmitter) {
    // Pictures of their own: packed into one page, the two would batch together.
    eng->textures().setPacking(false);
    auto* a = addBurst(80, 1.0f, 0, -1);
    files.write("other.png", encodePng(solidImage(4, 4, 255, 255, 255, 255)));
    auto* b = scene->addChild(make<ParticleEmitter>(ParticleConfig{}));
    ParticleConfig cb = a->config();
    cb.textureFileName.clear();
    b->setConfig(cb);
    b->setPicture("other.png");
    steps(40);
    for (ParticleEmitter* e : {a, b}) {
        auto cmds = commandsOf(e);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Triangles);
        EXPECT_EQ(cmds[0].verts.size(), size_t(e->particleCount()) * 4);
        EXPECT_EQ(cmds[0].indices.size(), size_t(e->particleCount()) * 6);
        EXPECT_EQ(cmds[0].texture.get(), e->texture());
        EXPECT_EQ(cmds[0].blend, (BlendFunc{gl_factor::One, gl_factor::One}));
    }
    EXPECT_EQ(countBatches(eng->buildDrawList()), 2);
}

// Centre of quad `i` of a command.
Vec2 quadCentre(const DrawCommand& c, size_t i) {
    Vec2 sum;
    for (size_t k = 0; k < 4; ++k) sum += Vec2(c.verts[i * 4 + k].x, c.verts[i * 4 + k].y);
    return sum / 4;
}

Vec2 quadSize(const DrawCommand& c, size_t i) {
    const Vertex* v = &c.verts[i * 4];
    return {std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), std::hypot(v[3].x - v[0].x, v[3].y - v[0].y)};
}

// Particles stay where they were born in the parent when the emitter moves
// (a burst placed elsewhere leaves the old one), but follow a moving parent.
TEST_F(EmitterTest, ParticlesLiveInTheParentSpace) {
    ParticleConfig c;
    c.maxParticles = 2;
    c.lifespan = 1;
    c.startSize = 10;
    c.finishSize = ParticleConfig::kSameSize;
    auto* layer = scene->addChild(make<Layer>());
    auto* e = layer->addChild(make<ParticleEmitter>(c, eng->textures().get("dot.png")));
    e->setPosition(100, 100);
    steps(framesFor(0.5f) + 1);
    ASSERT_EQ(e->particleCount(), 1);
    e->setPosition(300, 200);
    steps(framesFor(0.5f));
    ASSERT_EQ(e->particleCount(), 2);
    layer->setPosition(10, 0);
    auto cmds = commandsOf(e);
    ASSERT_EQ(cmds.size(), 1u);
    std::vector<Vec2> centres = {quadCentre(cmds[0], 0), quadCentre(cmds[0], 1)};
    std::sort(centres.begin(), centres.end(), [](Vec2 p, Vec2 q) { return p.x < q.x; });
    EXPECT_NEAR(centres[0].x, 110, 1e-3);
    EXPECT_NEAR(centres[0].y, 100, 1e-3);
    EXPECT_NEAR(centres[1].x, 310, 1e-3);
    EXPECT_NEAR(centres[1].y, 200, 1e-3);
}

TEST_F(EmitterTest, ScaleAppliesToSizeAndMotion) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 5;
    c.angle = 0;
    c.speed = 60;
    c.startSize = 10;
    c.finishSize = ParticleConfig::kSameSize;
    auto* e = scene->addChild(make<ParticleEmitter>(c, eng->textures().get("dot.png")));
    e->setPosition(50, 50);
    e->setScale(2);
    stepUntilBorn(e);
    steps(60);
    auto cmds = commandsOf(e);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(quadSize(cmds[0], 0).x, 20, 1e-3);
    EXPECT_NEAR(quadSize(cmds[0], 0).y, 20, 1e-3);
    const Particle& p = e->particles()[0];
    EXPECT_NEAR(quadCentre(cmds[0], 0).x, 50 + 2 * p.pos.x, 1e-3);
    EXPECT_NEAR(p.pos.x, 60 * (5 - p.life), 0.5f);
}

TEST_F(EmitterTest, ColoursRunFromStartToEndPremultiplied) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 1;
    c.startSize = 4;
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 1, 0, 0};
    auto* e = scene->addChild(make<ParticleEmitter>(c, eng->textures().get("dot.png")));
    auto expectColour = [&](const char* when) {
        SCOPED_TRACE(when);
        auto cmds = commandsOf(e);
        ASSERT_EQ(cmds.size(), 1u);
        const Vertex& v = cmds[0].verts[0];
        float t = 1 - e->particles()[0].life;  // age: the colours move linearly with it
        float a = 1 - t;
        EXPECT_NEAR(v.a, 255 * a, 2);
        EXPECT_NEAR(v.r, 255 * (1 - t) * a, 2);
        EXPECT_NEAR(v.g, 255 * t * a, 2);
        EXPECT_EQ(v.b, 0);
    };
    stepUntilBorn(e);
    expectColour("just born");
    steps(29);
    expectColour("half way");
}

TEST_F(EmitterTest, SnowPresetFallsAcrossTheScreen) {
    auto snow = ParticleEmitter::snow();
    auto* e = scene->addChild(snow);
    e->setPosition(320, 1136);
    e->setSpeed(100);
    EXPECT_EQ(e->config().speed, 100);
    EXPECT_LT(e->config().duration, 0);
    steps(120);
    EXPECT_TRUE(e->isActive());
    EXPECT_GT(e->particleCount(), 5);
    EXPECT_TRUE(commandsOf(e).empty()) << "no picture yet";
    e->setPicture("dot.png");
    ASSERT_EQ(commandsOf(e).size(), 1u);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : e->particles()) {
        EXPECT_LT(p.velocity.y, 0);
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
    }
    EXPECT_LT(minX, -100);
    EXPECT_GT(maxX, 100);
}

}  // namespace
