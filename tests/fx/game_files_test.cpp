// The game's own particle descriptions and fire skeleton load and behave as
// their files describe.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/particles/embedded_picture.h"
#include "engine/particles/particle_emitter.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "fx_fixture.h"
#include "tests/support/skip.h"

namespace {

using namespace engine;
using namespace fx_test;

// Adds the project's real assets folder to the engine that FxTest has already built, so the tests
// read the shipped files. SetUp of the base must run first, because it creates eng.
class GameFilesTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        eng->files().addAssetDir(std::string(MARIGOLD_SOURCE_DIR) + "/assets/");
    }
    static std::vector<std::string> descriptions() {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code, a missing folder gives an empty loop instead of an exception, and
        // the test is then skipped.
        for (const auto& f : std::filesystem::directory_iterator(std::string(MARIGOLD_SOURCE_DIR) + "/assets", ec))
            if (f.path().extension() == ".plist") out.push_back(f.path().filename().string());
        // Directory order is unspecified; sorting keeps the order of the cases the same on each
        // machine.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Bursts emit their whole pool within their duration; endless ones keep
// emitting; the embedded picture is the named one.
TEST_F(GameFilesTest, ParticleDescriptions) {
    auto names = descriptions();
    if (names.empty()) MARIGOLD_SKIP("no particle descriptions in assets/");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto* e = scene->addChild(make<ParticleEmitter>(name));
        ASSERT_TRUE(e->loaded());
        const ParticleConfig& c = e->config();
        EXPECT_GT(c.maxParticles, 0);
        ASSERT_TRUE(e->texture());
        EXPECT_FALSE(e->texture()->empty());
        if (!c.textureImageData.empty()) {
            Image embedded = decodeEmbeddedPicture(c.textureImageData);
            EXPECT_EQ(embedded.width, e->texture()->width());
            EXPECT_EQ(embedded.height, e->texture()->height());
        }
        e->reset();
        int peak = 0;
        // A negative duration marks an endless emitter, which is watched for three seconds
        // instead.
        float span = c.duration >= 0 ? c.duration : 3.0f;
        // The extra frame carries a finite emitter past its end, so the check for inactivity does
        // not fall on the boundary.
        for (int i = 0; i < framesFor(span) + 1; ++i) {
            steps(1);
            peak = std::max(peak, e->particleCount());
        }
        if (c.duration >= 0) {
            EXPECT_FALSE(e->isActive());
            // The peak nears the whole pool only if no particle dies before the last birth. With a
            // life of 1 ± 0.2 s and a burst of 0.5 s, the shortest life of 0.8 s is long enough.
            // Two particles are allowed for rounding.
            if (c.lifespan - c.lifespanVariance > c.duration) {
                EXPECT_GE(peak, c.maxParticles - 2);
            }
            // The last birth may have drawn the longest life, so the wait covers lifespan plus
            // variance.
            steps(framesFor(c.lifespan + c.lifespanVariance) + 1);
            EXPECT_EQ(e->particleCount(), 0);
        } else {
            EXPECT_TRUE(e->isActive());
            EXPECT_GT(peak, 0);
        }
        e->removeFromParent();
    }
}

TEST_F(GameFilesTest, FireSkeleton) {
    if (!eng->files().read("Fire.json")) MARIGOLD_SKIP("no Fire.json in assets/");
    auto r = SkeletonRenderer::create("Fire.json", "Fire.atlas", 1);
    ASSERT_TRUE(r->data());
    EXPECT_NEAR(r->data()->animationDuration("Idle"), 1.2f, 1e-4);
    for (const auto& slot : r->data()->slots)
        for (const auto& a : slot.attachments) EXPECT_GE(a.region, 0) << slot.name << " " << a.name;

    auto* fire = scene->addChild(r->makeAnimation());
    fire->setPosition(341, 400);
    ASSERT_TRUE(fire->setAnimation(1, "Idle", true));
    // Plain auto copies the bones, so this snapshot stays as it was while the steps below move the
    // pose.
    auto start = fire->pose().bones();
    steps(72);  // 1.2 s: one turn, and the loop is seamless
    const auto& again = fire->pose().bones();
    ASSERT_EQ(again.size(), start.size());
    // Position and one term of the rotation and scale part are compared for each bone; the
    // position tolerance is wider because its numbers are larger.
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(again[i].world.tx, start[i].world.tx, 0.05f);
        EXPECT_NEAR(again[i].world.a, start[i].world.a, 1e-3);
    }
    int quads = 0;
    for (const auto& cmd : eng->buildDrawList())
        if (cmd.node == fire) quads += int(cmd.verts.size() / 4);
    EXPECT_GT(quads, 0);
    EXPECT_EQ(countBatches(eng->buildDrawList()), 1) << "one page, one blend";
}

}  // namespace
