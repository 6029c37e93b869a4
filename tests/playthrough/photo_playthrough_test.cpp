// The photo shoot played by touches from the groom dress-up's Next: a backdrop,
// the camera, the framed photo and its Close; level 13 is done, both photos
// are in the data folder, and Next leads to the wedding.
#include <filesystem>

#include "engine/platform/background_work.h"
#include "game/styling/GDressupScreen.h"
#include "tests/styling/styling_fixture.h"
#include "tests/support/players/photo_players.h"

namespace {

TEST(PhotoPlaythrough, FromTheGroomsNextThroughThePhotoToTheWedding) {
    game_testing::resetGameGlobals();
    styling::StylingGame game;
    GameDriver& d = game.driver();
    ASSERT_NE(game.open(6, "GDressupScreen"), nullptr);
    game.apply(1, 3);
    game.apply(2, 7);
    ASSERT_TRUE(game.nextVisible());
    game.tapNode(game.screen()->nextButton);
    ASSERT_TRUE(d.runUntilScreen("Photo_Shoot", 6));

    // The groom as he was dressed, and the bride beside him.
    EXPECT_NE(d.findPicture("GDUS_Item_1_3.png"), nullptr);
    EXPECT_NE(d.findPicture("GDUS_Item_2_7.png"), nullptr);
    EXPECT_NE(d.findPicture("MUS_Item_11_1.png"), nullptr);

    ASSERT_TRUE(playPhotoShoot(d));
    EXPECT_EQ(d.lastCompleteLevel(), 14);
    EXPECT_NE(d.findPicture("Photo_Shoot_Bg_3.jpg"), nullptr) << "the backdrop picked";
    d.engine().background().waitIdle();
    EXPECT_TRUE(std::filesystem::is_regular_file(d.dataDir() / "Saved_Image.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(d.dataDir() / "Crop_Photo.png"));

    engine::Node* next = d.findPicture("Next.png");
    ASSERT_NE(next, nullptr);
    d.tap(next);
    EXPECT_TRUE(d.runUntilScreen("WeddingScreen", 6));
    EXPECT_EQ(sceneName, 7);
}

}  // namespace
