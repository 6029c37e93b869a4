/*
 * Checks the loaded skeleton data and the poses computed from it, without an engine or scene.
 * testData parses the shared atlas and skeleton, and each pose test builds a SkeletonPose on that
 * data, applies "wave" at a chosen time and reads bones or slots. World transforms come from
 * updateWorld, which must follow apply. The remaining tests cover the load scale and the mapping
 * of a running time into an animation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/skeleton_pose.h"
#include "skeleton_files.h"

namespace {

using namespace engine;
using namespace fx_test;

constexpr float kPi = 3.14159265358979f;

// Gives null if the atlas is refused, so it is not dereferenced; callers assert on the result
// first.
RefPtr<SkeletonData> testData() {
    auto atlas = parseAtlas(kTestAtlas);
    if (!atlas) return nullptr;
    return parseSkeletonData(kTestSkeleton, std::move(*atlas));
}

TEST(SkeletonData, ReadsBonesSlotsAttachmentsAndDurations) {
    auto d = testData();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->bones.size(), 3u);
    // Parents are indices into bones: 1 is the arm.
    EXPECT_EQ(d->bones[2].parent, 1);
    EXPECT_EQ(d->bones[1].length, 20);
    ASSERT_EQ(d->slots.size(), 4u);
    EXPECT_EQ(d->slots[1].color, (Color4F{1, 128 / 255.0f, 64 / 255.0f, 1}));
    EXPECT_EQ(d->slots[2].blend, (BlendFunc{gl_factor::One, gl_factor::One}));
    const auto& other = d->slots[3].attachments;
    ASSERT_EQ(other.size(), 2u);
    // Follows the whole chain: attachment name to attachment, its region index, then the atlas
    // region. The attachment "b2" must end at the differently named "b2region".
    EXPECT_EQ(d->atlas.regions[size_t(other[size_t(d->slots[3].findAttachment("b2"))].region)].name, "b2region");
    EXPECT_FLOAT_EQ(d->animationDuration("wave"), 2);
    EXPECT_FLOAT_EQ(d->animationDuration("Idle"), 0.5f);
    EXPECT_FLOAT_EQ(d->animationDuration("missing"), 0);
}

// With scale 2 the arm's x goes from 10 to 20, its length from 20 to 40, the body's width from 40
// to 80 and the root's last x key from 100 to 200, while the 90 degree key stays.
TEST(SkeletonData, LoadScaleAppliesToLengthsNotAngles) {
    auto atlas = parseAtlas(kTestAtlas);
    auto d = parseSkeletonData(kTestSkeleton, std::move(*atlas), 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bones[1].x, 20);
    EXPECT_EQ(d->bones[1].length, 40);
    EXPECT_EQ(d->slots[0].attachments[0].width, 80);
    const Animation* wave = d->findAnimation("wave");
    // Looks the timeline up by bone, so the test does not depend on the order in which they were
    // loaded.
    auto timeline = [&](const char* bone) -> const BoneTimeline& {
        for (const auto& tl : wave->bones)
            if (tl.bone == d->findBone(bone)) return tl;
        return wave->bones.front();
    };
    EXPECT_EQ(timeline("root").translate.back().x, 200);
    EXPECT_EQ(timeline("arm").rotate[1].angle, 90);
}

struct PoseCase {
    float time;
    bool loop;
    float armRotation, rootX, handScale, armAlpha;
};

// Keys interpolate linearly; a looping animation wraps at its duration, a
// single one holds its last keys; the hand's world origin follows its parents.
TEST(SkeletonPose, PoseAtGivenTimes) {
    auto d = testData();
    ASSERT_TRUE(d);
    const Animation* wave = d->findAnimation("wave");
    // The hand's scale and the arm's alpha have their last keys at 1 s, so at 1.5 s they still
    // read 2 and 0 while the arm is halfway back at 45.
    const PoseCase cases[] = {
        {0.0f, true, 0, 0, 1, 1},
        {0.5f, true, 45, 25, 1.5f, 0.5f},
        {1.0f, true, 90, 50, 2, 0},
        {1.5f, true, 45, 75, 2, 0},
        {2.0f, true, 0, 0, 1, 1},          // wrapped to the start
        {2.5f, true, 45, 25, 1.5f, 0.5f},  // one turn on
        {2.5f, false, 0, 100, 2, 0},       // held at the end
        {7.25f, false, 0, 100, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.time << (c.loop ? " loop" : " once"));
        // A new pose for each case, so nothing is carried over from the time before.
        SkeletonPose pose(d);
        pose.setToSetup();
        pose.apply(*wave, c.time, c.loop);
        // World transforms are derived from the local values, so this has to follow apply.
        pose.updateWorld();
        EXPECT_NEAR(pose.bone("arm")->rotation, c.armRotation, 1e-3);
        EXPECT_NEAR(pose.bone("root")->x, c.rootX, 1e-3);
        EXPECT_NEAR(pose.bone("hand")->scaleX, c.handScale, 1e-3);
        EXPECT_NEAR(pose.slots()[1].color.a, c.armAlpha, 1e-3);

        const Affine& hand = pose.bone("hand")->world;
        float r = c.armRotation * kPi / 180;
        // The hand sits 20 along the arm, which starts 10 from the root. At 1 s the arm points up,
        // giving (50 + 10 + 0, 20). The hand's own scale does not move its origin.
        EXPECT_NEAR(hand.tx, c.rootX + 10 + 20 * std::cos(r), 1e-3);
        EXPECT_NEAR(hand.ty, 20 * std::sin(r), 1e-3);
        // The hand's x axis: the arm's turn times the hand's own scale.
        EXPECT_NEAR(hand.a, c.handScale * std::cos(r), 1e-3);
        EXPECT_NEAR(hand.b, c.handScale * std::sin(r), 1e-3);
    }
}

TEST(SkeletonPose, AttachmentKeysSwitchAtTheirTime) {
    auto d = testData();
    ASSERT_TRUE(d);
    const Animation* wave = d->findAnimation("wave");
    int b1 = d->slots[3].findAttachment("b1"), b2 = d->slots[3].findAttachment("b2");
    // Attachments switch without blending: 1.49 still shows b1, and 1.5, the key's exact time,
    // already shows b2.
    for (auto [t, expected] : {std::pair{0.0f, b1}, {1.49f, b1}, {1.5f, b2}, {1.9f, b2}}) {
        SkeletonPose pose(d);
        pose.apply(*wave, t, true);
        EXPECT_EQ(pose.slots()[3].attachment, expected) << t;
    }
}

TEST(SkeletonPose, AnimationTimeOfEmptyAndOddTimes) {
    Animation none;
    // An animation with no keys has no duration to wrap by, so its time is 0.
    EXPECT_EQ(animationTime(none, 3, true), 0);
    Animation a;
    a.duration = 2;
    // 5 s is two turns of 2 s with 1 left over; without looping it stops at 2.
    EXPECT_FLOAT_EQ(animationTime(a, 5, true), 1);
    EXPECT_FLOAT_EQ(animationTime(a, 5, false), 2);
    // Negative time stops at 0 even when looping, rather than wrapping to 1, and NaN also becomes
    // 0, so it cannot spread into a pose.
    EXPECT_FLOAT_EQ(animationTime(a, -1, true), 0);
    EXPECT_FLOAT_EQ(animationTime(a, NAN, false), 0);
}

}  // namespace
