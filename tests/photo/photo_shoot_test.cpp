// The photo shoot by real touches: backdrop locks and the rewarded unlock, the
// capture chain and its timing, what answers while the frame shows, the touch
// gates, both files in the writable directory on three window shapes, leaving.
#include <functional>

#include "engine/input/listeners.h"
#include "tests/photo/photo_fixture.h"

namespace photo {
namespace {

// Reads the picture the background sprite really holds, so a test can tell a changed backdrop from
// a changed currentBg alone.
std::string backdrop(PhotoGame& game) { return game.screen()->backgroundSprite->pictureFile(); }
std::string backdropPicture(int n) { return "Photo_Shoot_Bg_" + std::to_string(n) + ".jpg"; }

}  // namespace

// One game runs through all ten thumbnails in order, so each tap starts from what the last one
// left. Thumbnail 1 shows Bg_1, the locked 2 leaves Bg_1 up and adds one video request, then 3
// shows Bg_3 and adds none.
TEST_F(PhotoTest, EveryEvenBackdropIsLockedAndAsksForAVideoInsteadOfShowing) {
    start();
    struct Case {
        int n;
        bool locked;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, false}, {4, true}, {5, false},
                          {6, true},  {7, false}, {8, true}, {9, false}, {10, true}};
    // The last unlocked thumbnail tapped; a locked one must leave both the picture and currentBg
    // at this number.
    int shown = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("thumbnail " + std::to_string(c.n));
        EXPECT_EQ(game->locked(c.n), c.locked);
        // Counted before the tap, so each thumbnail is judged by its own increase, whatever the
        // earlier locked ones added.
        int videos = game->hostCalls("showAdmobRewardAd");
        game->tapThumbnail(c.n);
        if (!c.locked) shown = c.n;
        EXPECT_EQ(backdrop(*game), backdropPicture(shown));
        EXPECT_EQ(game->screen()->currentBg, shown);
        EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), videos + (c.locked ? 1 : 0));
    }
}

// Each result gets a fresh game, since the backdrops opened by the successful one would otherwise
// still be open for the two that must open none.
TEST_F(PhotoTest, ARewardOpensEveryBackdropAndAFailedOneNone) {
    struct Case {
        const char* result;
        bool opens;
    };
    for (const Case c : {Case{"reward-success", true}, Case{"reward-failed", false}, Case{"reward-close", false}}) {
        SCOPED_TRACE(c.result);
        start();
        // The tap on a locked thumbnail asks for the video; the host's answer is then fed in by
        // hand. The reward is asked for at 4 but must open 2, 6, 8 and 10 as well.
        game->tapThumbnail(4);
        ASSERT_TRUE(game->driver().session().hostCallback(c.result));
        game->driver().run(1.1);  // the poll runs every second
        for (int n = 2; n <= 10; n += 2) EXPECT_EQ(game->locked(n), !c.opens) << "thumbnail " << n;
        // Thumbnail 2 was not the one that asked. After a success it shows at once; otherwise Bg_1
        // stays, as neither locked tap may change it.
        game->tapThumbnail(2);
        EXPECT_EQ(backdrop(*game), backdropPicture(c.opens ? 2 : 1));
    }
}

// The waits step round the two deadlines: 0.9 s ends just before the crop, 0.2 s more passes it,
// and the last 0.9 s brings the total to the 2 s at which the frame appears.
TEST_F(PhotoTest, TheCameraCropsAfterOneSecondFramesAfterTwoAndCloseFinishesTheLevel) {
    start();
    Photo_Shoot* s = game->screen();
    const int levelAtOpen = game->completeLevel();
    game->tapNode(s->cameraButton);
    game->driver().run(0.9);
    EXPECT_TRUE(game->cropViews().empty());
    game->tapNode(s->cameraButton);  // touches are off for 2 s: no second photo is started
    game->driver().run(0.2);
    ASSERT_EQ(game->cropViews().size(), 1u);
    EXPECT_EQ(game->cropViews().front()->localZ(), -200);
    EXPECT_EQ(game->framePopup(), nullptr);
    game->driver().run(0.9);
    ASSERT_NE(game->framePopup(), nullptr);
    EXPECT_EQ(game->framePopup()->localZ(), 1001);
    EXPECT_NE(game->framedPhoto(), nullptr);
    EXPECT_EQ(game->cropViews().size(), 1u);
    EXPECT_EQ(game->completeLevel(), levelAtOpen) << "the level waits for the frame's Close";
    EXPECT_FALSE(s->nextButton->visible());

    // Waits out the shrink too, so the pop-up must be gone from the screen by the next line.
    game->closeFrame();
    EXPECT_EQ(game->framePopup(), nullptr);
    EXPECT_EQ(game->completeLevel(), 14);
    EXPECT_TRUE(s->nextButton->visible());
    EXPECT_TRUE(s->cameraButton->visible() && s->bgList->visible() && s->menuButton->visible());
}

// With the frame up, only its Close answers: no tap sound, no scene change, no
// photo. Each button is touched where the frame's Close does not lie over it.
TEST_F(PhotoTest, WhileTheFrameShowsMenuMoreCameraAndNextDoNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and must name
        // engine::Node* as their return type to convert to it.
        engine::Node* (*button)(Photo_Shoot*);
    };
    const Case cases[] = {
        {"Menu", [](Photo_Shoot* s) -> engine::Node* { return s->menuButton; }},
        {"More", [](Photo_Shoot* s) -> engine::Node* { return s->moreButton; }},
        {"camera", [](Photo_Shoot* s) -> engine::Node* { return s->cameraButton; }},
        {"Next", [](Photo_Shoot* s) -> engine::Node* { return s->nextButton; }},
    };
    start();
    // Next stays hidden until a frame has been closed, so a first photo is taken and closed to
    // bring it up.
    game->takePhoto();
    game->closeFrame();
    game->takePhoto();  // a second photo, with Next showing
    ASSERT_TRUE(game->screen()->nextButton->visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(game->framePopup(), nullptr);
        engine::Rect button = c.button(game->screen())->worldBoundingBox();
        engine::Rect close = game->frameCloseBox();
        engine::Vec2 at{button.midX(), button.midY()};
        // Runs only if the button's centre lies under Close. It tries points a tenth of the button
        // apart from its bottom-left, and both conditions stop at the first free one: a 100 by 50
        // button at (0, 0) is tried at (10, 5), then (10, 10).
        for (float fx = 0.1f; close.contains(at) && fx < 1; fx += 0.1f)
            for (float fy = 0.1f; close.contains(at) && fy < 1; fy += 0.1f)
                at = {button.minX() + fx * button.size.width, button.minY() + fy * button.size.height};
        // If Close covers every point tried, the test stops here, as a tap would close the frame
        // instead of testing the button.
        ASSERT_FALSE(close.contains(at));

        int taps = game->count("sound", "file", "tap_sound.mp3");
        int links = int(game->driver().events("link").size());
        game->driver().tap(at);
        game->driver().run(1.2);
        EXPECT_EQ(game->driver().screen(), "Photo_Shoot");
        EXPECT_EQ(game->count("sound", "file", "tap_sound.mp3"), taps);
        EXPECT_EQ(int(game->driver().events("link").size()), links);
        // Catches a scene change that is scheduled but has not happened yet, which the screen's
        // name would not show.
        EXPECT_FALSE(game->screen()->isScheduled("View_Change"));
    }
}

// A gate whose time is 0 opens at once (a zero time must not leave the listener off).
TEST_F(PhotoTest, SetToucheZeroSwitchesTheListenerOnAtOnce) {
    start();
    // The photo creates the crop view whose listener is tested, and closing the frame leaves the
    // camera free to answer at the end.
    game->takePhoto();
    game->closeFrame();
    Photo_Shoot* s = game->screen();
    Demo_1_View* view = game->cropViews().at(0);
    struct Case {
        const char* name;
        engine::TouchesListener* listener;
        std::function<void(float)> off, on;
    };
    const Case cases[] = {
        {"photo shoot", s->touchListener, [s](float d) { s->setToucheOff(d); }, [s](float t) { s->setTouche(t); }},
        {"crop view", view->touchListener, [view](float d) { view->setToucheOff(d); },
         [view](float t) { view->setTouche(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 s is far longer than the test runs, so only the zero-time call can switch the
        // listener back on.
        c.off(100);
        EXPECT_FALSE(c.listener->enabled);
        c.on(0);
        EXPECT_TRUE(c.listener->enabled);
        c.off(0);
        EXPECT_FALSE(c.listener->enabled);
        game->driver().frames(1);
        EXPECT_TRUE(c.listener->enabled) << "an off of 0 s lasts one frame";
    }

    // Both hear touches again: the crop follows a finger, the camera takes a photo.
    game->driver().drag({100, 500}, {200, 600});
    // The crop's position becomes the finger's last point in the view's own space, not its old
    // position plus the (100, 100) moved.
    EXPECT_EQ(view->cropClip->position(), view->toNodeSpace({200, 600}));
    // Holding a reference keeps the old clip alive, so a new one cannot get the same address and
    // pass for it in the comparison.
    engine::RefPtr<engine::ClippingNode> firstCrop = view->cropClip;
    game->tapNode(s->cameraButton);
    game->driver().run(1.1);
    EXPECT_NE(game->cropViews().at(0)->cropClip, firstCrop) << "the photo was taken";
}

TEST_F(PhotoTest, BothFilesAreRealPngsInTheWritableDirectoryOnEveryWindowShape) {
    for (engine::Size window : {engine::Size{640, 1136}, engine::Size{1080, 2340}, engine::Size{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        start(window);
        game->takePhoto();
        // The files are written in the background, so they are read only once the writes have
        // ended.
        game->finishWrites();
        engine::Size visible = game->engine().view().visibleSize();
        engine::ImageInfo saved = engine::readImageInfo(game->bytes("Saved_Image.png"));
        engine::ImageInfo crop = engine::readImageInfo(game->bytes("Crop_Photo.png"));
        // The capture follows the view's visible size, not the window's pixels, while the crop is
        // 440 by 560 for every window.
        EXPECT_EQ(saved.width, int(visible.width));
        EXPECT_EQ(saved.height, int(visible.height));
        EXPECT_EQ(crop.width, 440);
        EXPECT_EQ(crop.height, 560);
        EXPECT_EQ(game->image("Saved_Image.png").width, saved.width) << "decodes whole";

        // Found by their full paths, the data folder joined to the names.
        Demo_1_View* view = game->cropViews().at(0);
        auto* capture = dynamic_cast<engine::Sprite*>(view->cropClip->stencil());
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->pictureFile(), game->file("Saved_Image.png"));
        EXPECT_NE(game->framedPhoto(), nullptr);
        // A failed write logs a line under this tag, so none means that both were saved.
        EXPECT_EQ(game->logLines("photo"), 0);
    }
}

TEST_F(PhotoTest, MenuAndTheBackKeyLeadToTheLevelMap) {
    // Leaving ends the photo shoot, so each way out starts from a new game.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Menu");
        start();
        if (backKey) game->driver().back();
        else game->tapNode(game->screen()->menuButton);
        EXPECT_TRUE(game->driver().runUntilScreen("LevelScreen", 6));
    }
}

}  // namespace photo
