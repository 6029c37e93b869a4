// The photo's pixels on the GL renderer (EGL surfaceless): the capture is the
// screen without its controls, the crop is the capture seen through the white
// frame's window, a second photo crops its own capture, and a failed save
// shows this photo while the last files stay whole.
#include <algorithm>
#include <optional>

#include "engine/input/listeners.h"
#include "tests/photo/photo_gl_fixture.h"
#include "tests/support/full_disk.h"

namespace photo {
namespace {

// Pixels whose colour differs between two pictures of one size, inside `box` (bottom-left units).
int differing(const engine::Image& a, const engine::Image& b, engine::Rect box) {
    int n = 0;
    for (int y = std::max(0, int(box.minY())); y < std::min(a.height, int(box.maxY())); ++y)
        for (int x = std::max(0, int(box.minX())); x < std::min(a.width, int(box.maxX())); ++x) {
            const uint8_t *p = pixel(a, x, y), *q = pixel(b, x, y);
            n += p && q && !sameColour(p, q);
        }
    return n;
}
int differing(const engine::Image& a, const engine::Image& b) {
    return differing(a, b, {0, 0, float(a.width), float(a.height)});
}

// Where the crop view drew the capture (its bottom-left corner) and the white
// frame's window, in the crop's pixels.
struct CropPlace {
    engine::Vec2 capture;
    engine::Rect window;
};
CropPlace cropPlace(Demo_1_View* v) {
    engine::Rect capture = v->cropClip->stencil()->worldBoundingBox();
    engine::Rect frame = v->photoSprite->boundingBox();  // in the inner clip's own space
    engine::Vec2 a = v->innerClip->toWorldSpace(frame.origin);
    engine::Vec2 b = v->innerClip->toWorldSpace({frame.maxX(), frame.maxY()});
    return {capture.origin, {a.x, a.y, b.x - a.x, b.y - a.y}};
}

// The crop is opaque exactly inside the window, and there it is the capture
// moved by the capture's corner.
void expectCropOf(const engine::Image& crop, const engine::Image& capture, const CropPlace& place) {
    ASSERT_EQ(crop.width, 440);
    ASSERT_EQ(crop.height, 560);
    int wrong = 0, opaque = 0;
    std::string first;
    for (int y = 0; y < crop.height; ++y)
        for (int x = 0; x < crop.width; ++x) {
            const uint8_t* p = pixel(crop, x, y);
            bool inside = place.window.contains({x + 0.5f, y + 0.5f});
            const uint8_t* q = pixel(capture, x - int(place.capture.x), y - int(place.capture.y));
            bool ok = inside ? p[3] == 255 && q && sameColour(p, q, 1) : p[3] == 0;
            opaque += p[3] == 255;
            if (!ok && wrong++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_GT(opaque, 100 * 100);
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}

const engine::Image& texturePixels(engine::Node* n) {
    static const engine::Image none;
    auto* s = dynamic_cast<engine::Sprite*>(n);
    return s && s->texture() ? s->texture()->pixels() : none;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (auto& f : std::filesystem::directory_iterator(dir)) out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(PhotoPixels, TheCaptureHoldsTheCoupleAndTheBackdropButNoCameraOrStrip) {
    startGl();
    Photo_Shoot* s = game->screen();
    const std::vector<engine::Node*> controls{s->cameraButton, s->menuButton, s->moreButton, s->bgList};
    const engine::Image shown = frame();
    for (engine::Node* n : controls) n->setVisible(false);
    const engine::Image withoutControls = frame();
    s->brideFigure->setVisible(false);
    s->groomFigure->setVisible(false);
    const engine::Image backdropOnly = frame();
    s->brideFigure->setVisible(true);
    s->groomFigure->setVisible(true);
    for (engine::Node* n : controls) n->setVisible(true);
    frame();

    game->tapNode(s->cameraButton);
    game->finishWrites();
    const engine::Image capture = game->image("Saved_Image.png");
    ASSERT_EQ(capture.width, 640);
    ASSERT_EQ(capture.height, 1136);

    // The photo is the screen as it shows, less its controls...
    EXPECT_EQ(differing(capture, withoutControls), 0);
    // ...which were there to be left out...
    for (engine::Node* n : std::vector<engine::Node*>{s->cameraButton, s->bgList}) {
        engine::Rect box = n->worldBoundingBox();
        EXPECT_GT(differing(shown, withoutControls, box), int(box.size.width * box.size.height) / 4);
    }
    // ...and the couple stands in it.
    for (engine::Node* dress : std::vector<engine::Node*>{s->brideLayers[11], s->groomLayers[1]}) {
        engine::Rect box = dress->worldBoundingBox();
        EXPECT_GT(differing(capture, backdropOnly, box), int(box.size.width * box.size.height) / 4);
    }
}

// Tall and wide windows: the capture's corner falls on whole pixels on both.
TEST_F(PhotoPixels, TheCropIsTheCaptureSeenThroughTheFrameWindowAndShowsInTheFrame) {
    for (engine::Size window : {engine::Size{640, 1136}, engine::Size{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        startGl(window);
        game->takePhoto();
        game->finishWrites();
        Demo_1_View* view = game->cropViews().at(0);
        const engine::Image crop = game->image("Crop_Photo.png");
        expectCropOf(crop, game->image("Saved_Image.png"), cropPlace(view));
        ASSERT_NE(game->framedPhoto(), nullptr);
        EXPECT_EQ(texturePixels(game->framedPhoto()).rgba, crop.rgba) << "the frame shows the saved crop";
    }
}

TEST_F(PhotoPixels, TwoPhotosInARowLeaveOneCropViewCutFromTheSecondCapture) {
    startGl();
    game->takePhoto();
    game->finishWrites();
    const engine::Image firstCrop = game->image("Crop_Photo.png");
    Demo_1_View* first = game->cropViews().at(0);
    engine::RefPtr<engine::Node> firstClip = first->cropClip, firstHolder = first->stencilHolder;
    game->closeFrame();

    game->tapThumbnail(3);
    game->takePhoto();
    game->finishWrites();
    ASSERT_EQ(game->cropViews().size(), 1u);
    EXPECT_EQ(firstClip->refCount(), 1) << "the first view let go of its crop";
    firstClip = nullptr;  // it held the inner clip, which holds the stencil holder
    EXPECT_EQ(firstHolder->refCount(), 1) << "and of its stencil holder";
    int screenListeners = 0;
    for (engine::Node* n : game->driver().find([](engine::Node*) { return true; }))
        for (auto& l : n->listeners()) screenListeners += dynamic_cast<engine::TouchesListener*>(l.get()) != nullptr;
    EXPECT_EQ(screenListeners, 2) << "the photo shoot's and one crop view's";

    const engine::Image secondCrop = game->image("Crop_Photo.png");
    expectCropOf(secondCrop, game->image("Saved_Image.png"), cropPlace(game->cropViews().at(0)));
    EXPECT_GT(differing(secondCrop, firstCrop), 100 * 100) << "a new backdrop, a new photo";
}

// The first photo is saved; the second cannot be: it shows all the same, the
// first one's files stay whole, nothing half-written is left, the level goes on.
TEST_F(PhotoPixels, AFailedSaveShowsThisPhotoKeepsTheLastFilesWholeAndLetsThePlayerGoOn) {
    for (bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "unwritable directory");
        startGl();
        game->takePhoto();
        game->finishWrites();
        const std::vector<uint8_t> savedBefore = game->bytes("Saved_Image.png"), cropBefore = game->bytes("Crop_Photo.png");
        const engine::Image firstCrop = game->image("Crop_Photo.png");
        game->closeFrame();
        game->tapThumbnail(3);

        if (!fullDisk) {
            std::ofstream(game->file("plain")) << "a file, not a folder";
            game->engine().files().setWritableDir(game->file("plain") + "/data");
        }
        {
            std::optional<FullDisk> full;
            if (fullDisk) full.emplace(32);
            game->tapNode(game->screen()->cameraButton);
            game->driver().run(2.1);
            game->finishWrites();
        }
        EXPECT_EQ(game->logLines("photo"), 2) << "both failed writes are noticed";
        EXPECT_EQ(game->bytes("Saved_Image.png"), savedBefore);
        EXPECT_EQ(game->bytes("Crop_Photo.png"), cropBefore);
        std::vector<std::string> expected{"Crop_Photo.png", "Saved_Image.png", "store.json"};
        if (!fullDisk) expected.insert(expected.begin() + 2, "plain");
        EXPECT_EQ(filesIn(game->driver().dataDir()), expected);

        ASSERT_NE(game->framedPhoto(), nullptr);
        const engine::Image& shown = texturePixels(game->framedPhoto());
        Demo_1_View* view = game->cropViews().at(0);
        expectCropOf(shown, texturePixels(view->cropClip->stencil()), cropPlace(view));
        EXPECT_GT(differing(shown, firstCrop), 100 * 100) << "not the last photo";

        game->closeFrame();
        EXPECT_EQ(game->completeLevel(), 14);
        game->tapNode(game->screen()->nextButton);
        EXPECT_TRUE(game->driver().runUntilScreen("WeddingScreen", 6));
    }
}

}  // namespace photo
