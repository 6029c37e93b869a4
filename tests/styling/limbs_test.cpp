// The hand and foot decoration screens' limbs and the waist belt's pieces:
// nail colours on both limbs, the mirrored right limb, the henna design chosen
// for it, and the belt's pieces swapped one at a time.
#include "game/henna/HennaDesigns.h"
#include "game/styling/DecorationScreen.h"
#include "game/styling/KamerbandhScreen.h"
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

// One expected child of a limb sprite. When `centred` is set, `at` is ignored and the expected
// point is half the limb's content size, so a table row can leave it as {}. An empty `picture` is
// filled in by the test from the henna prefix, because that name depends on the screen.
struct Part {
    const char* picture;  // "" for the henna design
    engine::Vec2 at;      // local point of the limb picture; centre when `centred`
    bool centred;
    int z;
};

// The expected make-up of one decoration screen, and the parameter of LimbsTest. One `parts` list
// serves both limbs: the points are local to the limb, so mirroring the limb does not change them.
struct Limbs {
    const ScreenCase* screen;
    std::vector<Part> parts;  // back to front as added
    int nailCategory;
    std::vector<int> pieces;  // categories of the decoration pieces
    // Each rotation is the node's own. The pieces have the same value on both limbs because their
    // mirroring comes from the limb's negative x scale.
    float leftRotation, rightRotation, pieceRotation;
    const char* hennaPrefix;
    // Points at the global choice instead of holding a number, so a test can set the design before
    // it opens the screen.
    int* henna;
};

// The order of `parts` is checked index by index, so a row must follow the order in which the
// screen adds its children, not the category numbers: the hand adds piece 3, then 2, then 1. Nails
// are category 4 on the hands but 2 on the feet, which is why the feet's pieces are 1 and 3.
const Limbs kLimbs[] = {
    {&kScreens[3],
     {{"HMS_Hand_Shadow.png", {}, true, -1},
      {"HMS_Nail_White_Part.png", {219.499f, 154.998f}, false, 0},
      {"HMS_Nail_Tranceparent_Up.png", {219.499f, 154.998f}, false, 0},
      {"", {}, true, 0},
      {"HDS_item_3_1.png", {-46.5f, 588.997f}, false, 0},
      {"HDS_item_2_1.png", {158.499f, 383.997f}, false, 0},
      {"HDS_item_1_1.png", {153.499f, 709.996f}, false, 0}},
     4, {1, 2, 3}, -90, 90, 95, "HMS_Red_", &h_mahendi},
    {&kScreens[4],
     {{"LMS_Leg_Shadow.png", {}, true, -1},
      {"LMS_Nail_Down.png", {204.499f, 64.497f}, false, 0},
      {"LMS_Nail_UP.png", {204.499f, 64.497f}, false, 0},
      {"", {}, true, 0},
      {"LDS_item_1_1.png", {201.499f, 441.497f}, false, 0},
      {"LDS_item_3_1.png", {206.499f, 255.497f}, false, 0}},
     2, {1, 3}, 0, 0, 0, "LMS_Red_", &l_mahendi},
};

// GoogleTest finds this overload through the namespace of Limbs and prints the screen's name for a
// failing case.
void PrintTo(const Limbs& l, std::ostream* os) { *os << l.screen->name; }

// Reads the tint from the limb's child tagged with the nail category. A missing child gives black,
// which equals neither colour the tests expect, so it fails the comparison instead of crashing.
Color3 nail(DecorationScreen* s, bool right, int category) {
    Node* n = (right ? s->rightLimb : s->leftLimb)->childByTag(category);
    return n ? n->color() : Color3{0, 0, 0};
}

// StylingTest is already a test fixture, so the parameter comes from WithParamInterface, not from
// TestWithParam, which would bring in a second Test base.
class LimbsTest : public StylingTest, public ::testing::WithParamInterface<Limbs> {
protected:
    // The cast gives null if the opened screen is not a DecorationScreen, so each test asserts on
    // the result before using it.
    DecorationScreen* open() { return dynamic_cast<DecorationScreen*>(game->open(*GetParam().screen)); }
};

TEST_P(LimbsTest, EachLimbCarriesItsPartsAtTheirPointsOfTheLimbPicture) {
    const Limbs& l = GetParam();
    DecorationScreen* s = open();
    ASSERT_NE(s, nullptr);
    for (Sprite* limb : {s->leftLimb, s->rightLimb}) {
        SCOPED_TRACE(limb == s->leftLimb ? "left" : "right");
        auto& kids = limb->children();
        // Must stop the test on a mismatch, since the loop below indexes `parts` by the child's
        // position and would run past its end if there were extra children.
        ASSERT_EQ(kids.size(), l.parts.size());
        Size size = limb->contentSize();
        // Children in the order they were added; the shadow's z -1 puts it behind the limb.
        for (size_t k = 0; k < kids.size(); ++k) {
            const Part& part = l.parts[k];
            auto* sp = dynamic_cast<Sprite*>(kids[k].get());
            ASSERT_NE(sp, nullptr);
            // Expects design 1, so on the hands the name is "HMS_Red_1.png". This holds only while
            // the henna choice is at its starting value when the screen opens.
            std::string picture = *part.picture ? part.picture : l.hennaPrefix + std::string("1.png");
            EXPECT_EQ(sp->pictureFile(), picture);
            Vec2 at = part.centred ? Vec2{size.width / 2, size.height / 2} : part.at;
            EXPECT_NEAR(sp->position().x, at.x, 0.001) << picture;
            EXPECT_NEAR(sp->position().y, at.y, 0.001) << picture;
            EXPECT_EQ(sp->localZ(), part.z) << picture;
        }
    }
}

TEST_P(LimbsTest, NailColourTenAndOneTintBothLimbs) {
    const Limbs& l = GetParam();
    DecorationScreen* s = open();
    ASSERT_NE(s, nullptr);
    const Color3 first{169, 80, 209}, tenth{201, 41, 41};
    EXPECT_EQ(nail(s, false, l.nailCategory), first);
    EXPECT_EQ(nail(s, true, l.nailCategory), first);

    game->tapCategory(l.nailCategory);
    game->tapItem(10);  // locked: the video first
    // The reward only removes the category's locks; the second tap on item 10 is what applies the
    // colour.
    game->grantReward();
    game->tapItem(10);
    EXPECT_EQ(nail(s, false, l.nailCategory), tenth);
    EXPECT_EQ(nail(s, true, l.nailCategory), tenth);
    // Going back to item 1 shows that a new colour replaces the last one instead of being blended
    // over it.
    game->tapItem(1);
    EXPECT_EQ(nail(s, false, l.nailCategory), first);
    EXPECT_EQ(nail(s, true, l.nailCategory), first);
}

TEST_P(LimbsTest, TheRightLimbIsMirroredAndBothCarryTheSamePieces) {
    const Limbs& l = GetParam();
    DecorationScreen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->leftLimb->scaleX(), designScaleX());
    // Only the x scale is negative: the right limb shows the same picture flipped, at the same
    // size as the left.
    EXPECT_FLOAT_EQ(s->rightLimb->scaleX(), -designScaleX());
    EXPECT_FLOAT_EQ(s->rightLimb->scaleY(), designScaleY());
    EXPECT_FLOAT_EQ(s->leftLimb->rotation(), l.leftRotation);
    EXPECT_FLOAT_EQ(s->rightLimb->rotation(), l.rightRotation);

    // Picks the piece to change: with three pieces the one at index 1 (category 2 on the hands),
    // with two the one at index 0 (category 1 on the feet).
    int c = l.pieces[l.pieces.size() > 2 ? 1 : 0];
    game->tapCategory(c);
    // Item 6 is even and so locked: this tap asks for the video, and the tap after the reward
    // applies the item.
    game->tapItem(6);
    game->grantReward();
    game->tapItem(6);
    for (bool right : {false, true}) {
        Sprite* limb = right ? s->rightLimb : s->leftLimb;
        SCOPED_TRACE(right ? "right" : "left");
        for (int p : l.pieces) {
            auto* piece = dynamic_cast<Sprite*>(limb->childByTag(p));
            ASSERT_NE(piece, nullptr) << "piece " << p;
            EXPECT_FLOAT_EQ(piece->rotation(), l.pieceRotation);
            // Only the tapped category moves to item 6. On the hands, piece 2 shows item 6 while
            // pieces 1 and 3 still show item 1.
            EXPECT_EQ(piece->pictureFile(), expectedFor(l.screen->name, p, p == c ? 6 : 1));
        }
    }
}

TEST_P(LimbsTest, BothLimbsShowTheHennaDesignChosenForThem) {
    const Limbs& l = GetParam();
    for (int design : {1, 7}) {
        *l.henna = design;
        // The screen is opened anew for each design because it picks the henna picture while it is
        // being built; the global therefore has to be set first.
        DecorationScreen* s = open();
        ASSERT_NE(s, nullptr);
        std::string picture = l.hennaPrefix + std::to_string(design) + ".png";
        for (Sprite* limb : {s->leftLimb, s->rightLimb}) {
            // Counts matches instead of stopping at the first, so a missing design (0) and one
            // added twice (2) both fail.
            int found = 0;
            for (auto& child : limb->children()) {
                auto* sp = dynamic_cast<Sprite*>(child.get());
                found += sp && sp->pictureFile() == picture;
            }
            EXPECT_EQ(found, 1) << picture;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LimbsTest, ::testing::ValuesIn(kLimbs),
                         [](const auto& info) { return std::string(info.param.screen->name); });

TEST_F(StylingTest, ADesignForTheMiddlePieceOfTheBeltSwapsItAlone) {
    auto* s = dynamic_cast<KamerbandhScreen*>(game->open(kScreens[5]));
    ASSERT_NE(s, nullptr);
    // Item 3 is odd and carries no lock, so it applies without a video. `pieces` is indexed by
    // category, starting from 1.
    game->apply(2, 3);
    EXPECT_EQ(s->pieces[1]->pictureFile(), "KS_item_1_1.png");
    EXPECT_EQ(s->pieces[2]->pictureFile(), "KS_item_2_3.png");
    EXPECT_EQ(s->pieces[3]->pictureFile(), "KS_item_3_1.png");
    // Piece 1 at the back, piece 3 in front.
    auto& kids = s->stageLayer->children();
    // Gives a piece's index in the stage's child list, which stands for its depth: a lower index
    // is further back.
    auto at = [&](Sprite* p) {
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == p) return int(i);
        return -1;
    };
    EXPECT_LT(at(s->pieces[1]), at(s->pieces[2]));
    EXPECT_LT(at(s->pieces[2]), at(s->pieces[3]));
}

}  // namespace
}  // namespace styling
