// The lock badges of the six catalogue screens: where they hang, what a locked
// item does, the unlock of one category by a rewarded video, and its end with
// the visit.
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

class LocksTest : public StylingScreenTest {};

// Walks all ten items of each category and looks for the badge by its tag, 101, which lies outside
// the thumbnails' own tags of 1 to 10.
TEST_P(LocksTest, BadgesHangExactlyOnTheEvenItemsOfEveryCategory) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    ASSERT_NE(s, nullptr);
    for (int c = 1; c <= sc.categories; ++c) {
        for (int i = 1; i <= 10; ++i) {
            SCOPED_TRACE("category " + std::to_string(c) + " item " + std::to_string(i));
            ImageWidget* thumb = game->thumbnail(c, i);
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(thumb->tag(), i);
            // Screens differ in where the badge hangs: on the cell around the thumbnail or on the
            // thumbnail itself. `holder` is the node that should carry it and `other` the one that
            // should not.
            Node* holder = sc.badgeOnCell ? thumb->parent() : static_cast<Node*>(thumb);
            Node* other = sc.badgeOnCell ? static_cast<Node*>(thumb) : thumb->parent();
            auto* badge = dynamic_cast<Sprite*>(holder->childByTag(101));
            // Checks both directions: item 4 must have a badge and item 5 must not.
            EXPECT_EQ(badge != nullptr, i % 2 == 0);
            if (badge) {
                EXPECT_EQ(badge->pictureFile(), "RS_Get_Free.png");
            }
            // Never on the other node (the list's container, or the thumbnail inside a badged cell).
            if (other != s->itemLists[size_t(c)]->container()) {
                EXPECT_EQ(other->childByTag(101), nullptr);
            }
        }
    }
}

TEST_P(LocksTest, OddItemsApplyAtOnce) {
    const ScreenCase& sc = GetParam();
    game->open(sc);
    // Samples the first and the last category.
    for (int c : {1, sc.categories}) {
        game->tapCategory(c);
        // Item 1 is already shown when the screen opens, so the round starts at 3 and ends at 1.
        // That way each tap has to change the picture, and a tap that did nothing would be
        // noticed.
        for (int i : {3, 5, 7, 9, 1}) {
            SCOPED_TRACE("category " + std::to_string(c) + " item " + std::to_string(i));
            game->tapItem(i);
            EXPECT_EQ(shownOn(sc.name, game->screen(), c), expectedFor(sc.name, c, i));
        }
        // An open drawer has moved the category list away, so it must be closed and at rest before
        // the next category can be tapped.
        if (sc.drawer) {
            game->tapClose();
            game->settle();
        }
    }
    // Counted over the whole test, so a single video request from any odd item fails it.
    EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 0);
}

// Follows one locked item through a refused tap, a video closed early, a rewarded video and a
// second visit. The steps build on each other: the video count goes from 1 to 2 and must then stay
// there.
TEST_P(LocksTest, ALockedItemAsksForAVideoAndTheRewardFreesOnlyTheOpenCategoryForThisVisit) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    int c = 2;
    game->tapCategory(c);
    // Kept so the later checks can show that neither the locked tap nor the reward changed the
    // figure.
    std::string before = shownOn(sc.name, s, c);
    game->tapItem(4);
    EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 1);
    EXPECT_FALSE(s->doneFlags[size_t(c)]);
    EXPECT_EQ(shownOn(sc.name, s, c), before);

    // A video closed early leaves the badges.
    game->grantReward("reward-close");
    // Closing the video early must not count as a reward, so the next tap on item 4 asks again and
    // brings the count to 2.
    EXPECT_TRUE(game->locked(c, 4));
    game->tapItem(4);
    EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 2);

    game->grantReward();
    // Includes the odd items, which had no lock to begin with, so the whole category must be free.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(game->locked(c, i)) << "item " << i;
    for (int other = 1; other <= sc.categories; ++other) {
        if (other == c) continue;
        for (int i = 2; i <= 10; i += 2) EXPECT_TRUE(game->locked(other, i)) << "category " << other << " item " << i;
    }
    // The tapped item was not applied by the reward; a new tap applies it.
    EXPECT_EQ(shownOn(sc.name, s, c), before);
    game->tapItem(4);
    EXPECT_EQ(shownOn(sc.name, s, c), expectedFor(sc.name, c, 4));
    EXPECT_TRUE(s->doneFlags[size_t(c)]);
    // Still 2: the tap that applied the item needed no third video.
    EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 2);

    // A new visit builds the badges again.
    game->open(sc);
    // Category 2 was freed on the earlier visit and must be locked again. The check goes through
    // `game`, which looks at the newly opened screen, because `s` belongs to the earlier one.
    for (int i = 2; i <= 10; i += 2) EXPECT_TRUE(game->locked(c, i)) << "item " << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, LocksTest, ::testing::ValuesIn(kScreens), caseName);

// The pictures of the category buttons and thumbnails, from each screen's table.
std::string n2(const char* prefix, int a, int b) {
    // For example, prefix "MUS_SP_" with 3 and 10 gives "MUS_SP_3_10.png".
    return prefix + std::to_string(a) + "_" + std::to_string(b) + ".png";
}
// The foot screen's nail category, 2, borrows the button of the hand screen's nail category, 4.
// Its other buttons, like the belt's, reuse the picture of their first thumbnail. A name that
// matches no branch gets the belt's pictures.
std::string buttonPicture(const std::string& screen, int c) {
    if (screen == "MakeupScreen") return "MUS_Main_panel_" + std::to_string(c) + ".png";
    if (screen == "DressupScreen") return "DUS_Main_panel_" + std::to_string(c) + ".png";
    if (screen == "GDressupScreen") return "GDUS_Main_panel_" + std::to_string(c) + ".png";
    if (screen == "HDecorationScreen") return "HDS_main_panel_" + std::to_string(c) + ".png";
    if (screen == "LDecorationScreen") return c == 2 ? "HDS_main_panel_4.png" : n2("LDS_panel_", c, 1);
    return n2("KS_thumb_", c, 1);
}
// Make-up and bride dress-up share one set of thumbnails. The groom's category 2 uses the turban
// pictures he wears on the figure, not separate thumbnails, and the feet's nail colours come from
// the hands' category 4.
std::string thumbnailPicture(const std::string& screen, int c, int i) {
    if (screen == "MakeupScreen" || screen == "DressupScreen") return n2("MUS_SP_", c, i);
    if (screen == "GDressupScreen") return c == 1 ? n2("GDUS_SP_", 1, i) : n2("GDUS_Item_", 2, i);
    if (screen == "HDecorationScreen") return n2("HDS_panel_", c, i);
    if (screen == "LDecorationScreen") return c == 2 ? n2("HDS_panel_", 4, i) : n2("LDS_panel_", c, i);
    return n2("KS_thumb_", c, i);
}
std::string textureName(ImageWidget* w) {
    if (!w || !w->texture()) return "<none>";
    std::string name = w->texture()->name();
    // Drops the folder. Without a slash the search returns npos, and npos + 1 wraps to 0, which
    // keeps the whole name.
    return name.substr(name.find_last_of('/') + 1);
}

class PicturesTest : public StylingScreenTest {};

TEST_P(PicturesTest, ButtonsAndThumbnailsShowTheirPictures) {
    const ScreenCase& sc = GetParam();
    game->open(sc);
    for (int c = 1; c <= sc.categories; ++c) {
        EXPECT_EQ(textureName(game->categoryButton(c)), buttonPicture(sc.name, c));
        for (int i = 1; i <= 10; ++i) {
            ImageWidget* thumb = game->thumbnail(c, i);
            EXPECT_EQ(textureName(thumb), thumbnailPicture(sc.name, c, i));
            // The groom's turbans are shown at 80 %.
            bool turban = std::string(sc.name) == "GDressupScreen" && c == 2;
            EXPECT_FLOAT_EQ(thumb->scaleX(), turban ? 0.8f : 1.0f) << textureName(thumb);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PicturesTest, ::testing::ValuesIn(kScreens), caseName);

// With the drawer closed while the video plays, the category whose item was tapped is freed.
class DrawerRewardTest : public StylingScreenTest {};

// By the time the reward arrives, `currentCategory` is 0, so the screen has to remember which
// category the locked item came from.
TEST_P(DrawerRewardTest, ARewardAfterTheDrawerClosedFreesTheTappedCategory) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    game->tapCategory(3);
    game->tapItem(6);
    ASSERT_EQ(game->hostCalls("showAdmobRewardAd"), 1);
    game->tapClose();
    game->settle();
    // Makes sure the drawer really is closed; otherwise the reward could find category 3 simply
    // because it was still open.
    ASSERT_EQ(s->currentCategory, 0);
    game->grantReward();
    for (int i = 2; i <= 10; i += 2) {
        EXPECT_FALSE(game->locked(3, i)) << "item " << i;
        // Category 1 was never tapped, so its even items must keep their badges.
        EXPECT_TRUE(game->locked(1, i)) << "item " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawers, DrawerRewardTest, ::testing::Values(kScreens[3], kScreens[4], kScreens[5]), caseName);

}  // namespace
}  // namespace styling
