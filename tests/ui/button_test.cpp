// Buttons: pictures by state, pressed while held inside, ENDED only inside,
// disabled buttons hear nothing.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/render/image_io.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;
using E = engine::TouchEvent;

namespace {

// Checks a button's pictures, its pressed state and the events its handler hears, by sending
// touches to a live scene. Three small PNG files are written once for the suite, and each test
// then builds its own button from them, with a recorder as its handler. A second listener on the
// scene counts the touches that begin without the button claiming them, so a test can tell a
// swallowed touch from one passed on. The folder must exist and be registered as an asset folder
// before the button loads its pictures by bare name.
class ButtonTest : public uitest::UiTest {
protected:
    // One folder per test process: ctest runs several at once.
    static std::filesystem::path dir() {
        return std::filesystem::path(testing::TempDir()) / ("button_pictures_" + std::to_string(getpid()));
    }

    // Runs once, before any fixture object is constructed, so the files are there when the
    // constructor loads them. The pressed picture is smaller than the normal one, which lets a
    // test tell a centred picture from one laid corner to corner.
    static void SetUpTestSuite() {
        std::filesystem::create_directories(dir());
        writePicture("normal.png", 100, 50);
        writePicture("pressed.png", 90, 40);
        writePicture("disabled.png", 100, 50);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir()); }

    ButtonTest() {
        e.files().addAssetDir(dir().string());

        auto* screenTouches = scene->addListener(make<TouchesListener>());
        screenTouches->onBegan = [this](const std::vector<Touch>&) { ++screenBegan; };

        button = scene->addChild(make<Button>("normal.png", "pressed.png", "disabled.png"));
        button->setPosition(200, 200);  // centred: spans 150..250 x 175..225
        button->setTouchHandler(rec.handler());
    }

    // A void helper, because ASSERT_TRUE returns from the function it stands in; a failed save
    // ends this call but not the caller.
    static void writePicture(const std::string& name, int w, int h) {
        Image img;
        img.width = w;
        img.height = h;
        // Four bytes a pixel, so 100 x 50 takes 20000. The cast comes first so that the whole
        // product is computed as size_t.
        img.rgba.assign(size_t(w) * h * 4, 200);
        ASSERT_TRUE(savePng((dir() / name).string(), img));
    }

    Button* button = nullptr;
    uitest::Recorder rec;
    int screenBegan = 0;
};

TEST_F(ButtonTest, TakesTheNormalPicturesSizeAndShowsPressedWhileHeldInside) {
    EXPECT_EQ(button->contentSize(), Size(100, 50));
    EXPECT_EQ(button->shownPicture(), button->normalPicture());
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->shownPicture(), button->pressedPicture());
    // Past the right edge at 250. The finger still belongs to the button, so this move is heard
    // too and the event list holds two MOVED.
    touch(TouchPhase::Moved, {400, 200});
    EXPECT_FALSE(button->pressed()) << "out of the button";
    EXPECT_EQ(button->shownPicture(), button->normalPicture());
    touch(TouchPhase::Moved, {240, 210});
    EXPECT_TRUE(button->pressed()) << "back in";
    touch(TouchPhase::Ended, {240, 210});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN, E::MOVED, E::MOVED, E::ENDED}));
    EXPECT_EQ(screenBegan, 0) << "buttons swallow by default";
}

TEST_F(ButtonTest, EndingOutsideCancels) {
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 300});
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN, E::CANCELED}));
    touch(TouchPhase::Began, {200, 200});
    // Inside the button, yet a cancelled touch is reported as CANCELED, not ENDED.
    touch(TouchPhase::Cancelled, {200, 200});
    EXPECT_EQ(rec.events.back(), E::CANCELED);
}

TEST_F(ButtonTest, DisabledGetsNothingAndShowsItsDisabledPicture) {
    button->setEnabled(false);
    EXPECT_EQ(button->shownPicture(), button->disabledPicture());
    tap({200, 200});
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(screenBegan, 1) << "an unclaimed touch goes on to the screen";
    button->setEnabled(true);
    tap({200, 200});
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN, E::ENDED}));
}

// The handler hears neither ENDED nor CANCELED here, so code that disables a held button must not
// wait for a closing event.
TEST_F(ButtonTest, DisablingWhileHeldDropsTheTouchQuietly) {
    touch(TouchPhase::Began, {200, 200});
    button->setEnabled(false);
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN}));
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, MissingPicturesFallBackOrDrawNothing) {
    auto* bare = scene->addChild(make<Button>("normal.png"));
    bare->setHighlighted(true);
    EXPECT_EQ(bare->shownPicture(), bare->normalPicture()) << "no pressed picture: the normal one";
    bare->setEnabled(false);
    EXPECT_EQ(bare->shownPicture(), bare->normalPicture());
    auto* missing = scene->addChild(make<Button>("no such file.png"));
    EXPECT_EQ(missing->contentSize(), Size(0, 0));
    missing->setPosition(500, 500);
    tap({500, 500});
    EXPECT_TRUE(rec.events.empty());
    EXPECT_NO_FATAL_FAILURE(e.buildDrawList());
}

TEST_F(ButtonTest, APressedPictureOfAnotherSizeStaysCentred) {
    touch(TouchPhase::Began, {200, 200});
    DrawList list = e.buildDrawList();
    const DrawCommand* mine = nullptr;
    // The pointer refers into the list, so the list has to outlive the checks below.
    for (auto& c : list)
        if (c.node == button) mine = &c;
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->verts.size(), 4u);
    EXPECT_FLOAT_EQ(mine->verts[0].x, 155);  // 90 wide around x = 200
    EXPECT_FLOAT_EQ(mine->verts[0].y, 180);  // 40 high around y = 200
    EXPECT_FLOAT_EQ(mine->verts[2].x, 245);
    EXPECT_FLOAT_EQ(mine->verts[2].y, 220);
    touch(TouchPhase::Ended, {200, 200});
}

TEST_F(ButtonTest, ANewFingerTakesOverAHeldButton) {
    touch(TouchPhase::Began, {200, 200}, 1);
    touch(TouchPhase::Began, {210, 200}, 2);
    // The second finger's BEGAN has already taken the button, so the first finger's lift adds no
    // event.
    touch(TouchPhase::Ended, {200, 200}, 1);
    touch(TouchPhase::Ended, {210, 200}, 2);
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN, E::BEGAN, E::ENDED}));
    // A button whose end was lost (input was off) still takes the next touch.
    touch(TouchPhase::Began, {200, 200}, 3);
    e.input().setEnabled(false);
    touch(TouchPhase::Ended, {200, 200}, 3);
    e.input().setEnabled(true);
    tap({200, 200});
    // Three events from the two fingers, the third finger's BEGAN without an end, then BEGAN and
    // ENDED from the tap.
    EXPECT_EQ(rec.events.size(), 6u);
    EXPECT_EQ(rec.events.back(), E::ENDED);
}

}  // namespace
