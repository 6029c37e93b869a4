// A fixed scene against its expected picture, the headless host's GL
// screenshots, and the canvas without a GPU.
#include <cstdlib>
#include <fstream>

#include "desktop/headless_run.h"
#include "engine/render/image_io.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "tests/render/gl_fixture.h"
#include "tests/support/skip.h"

namespace rt {
namespace {

// Lies in the source tree, so a run that updates the picture replaces the one later runs compare
// with.
const std::string kGolden = std::string(MARIGOLD_SOURCE_DIR) + "/tests/render/golden/fixed_scene.png";

// A 16 x 16 picture: four quadrants of colour, the top-right one half transparent.
RefPtr<Texture> quadrants() {
    Image img;
    img.width = img.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Rows count from the top, so the small y values are the upper half.
            bool right = x >= 8, top = y < 8;
            Color4 c = top ? (right ? Color4{255, 255, 0, 128} : Color4{255, 0, 0, 255})
                           : (right ? Color4{0, 0, 255, 255} : Color4{0, 255, 0, 255});
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    // The colours above are straight, while textures hold them premultiplied: the half transparent
    // yellow (255, 255, 0, 128) becomes (128, 128, 0, 128).
    premultiply(img);
    auto t = make<Texture>("quadrants", 16, 16);
    t->setPixels(std::move(img));
    return t;
}

// Turned, tinted, mirrored, clipped and canvas drawing all share one texture here. The stored
// picture depends on the numbers and the order of the children, so a change to either needs the
// picture made again.
void buildFixedScene(Node* root) {
    root->addChild(make<ColorLayer>(Color4{30, 60, 90, 255}));
    auto pic = quadrants();
    auto* turned = root->addChild(make<Sprite>(pic));
    turned->setPosition(24, 32);
    turned->setScale(2.5f);
    turned->setRotation(30);
    auto* faded = root->addChild(make<Sprite>(pic));
    faded->setPosition(60, 40);
    faded->setScale(2, 1.5f);
    faded->setOpacity(140);
    faded->setColor({255, 200, 120});
    faded->setFlipX(true);
    auto* clip = root->addChild(make<ClippingNode>(make<Sprite>(pic)));
    clip->setPosition(78, 16);
    clip->setScale(1.5f);
    // That quadrant's alpha is 128 / 255, about 0.50, which is under 0.6; the other three are at
    // 1.
    clip->setAlphaThreshold(0.6f);  // the half-transparent quadrant lets nothing through
    // Reaches from -20 to 20 around the node, well past the 16 x 16 stencil, so the edges that
    // show are the stencil's and not the layer's.
    clip->addChild(make<ColorLayer>(Color4{250, 250, 250, 255}, Size{40, 40}))->setPosition(-20, -20);
    auto* canvas = root->addChild(make<RenderCanvas>(20, 12));
    canvas->setPosition(14, 8);
    canvas->setRotation(-90);
    canvas->clear({1, 0.5f, 0, 1});
    auto stripe = make<Sprite>(pic);
    stripe->setAnchor({0, 0});
    // 16 x 16 becomes 20 x 6: the canvas's full width and half its height, so the orange it was
    // cleared to stays visible in the other half.
    stripe->setScale(1.25f, 0.375f);
    canvas->drawNode(stripe.get());
    // A dark band over the top six units, from y 58 to 64, blended over what is already drawn.
    root->addChild(make<ColorLayer>(Color4{0, 0, 0, 96}, Size{kW, 6}))->setPosition(0, kH - 6);
}

TEST_F(GlTest, FixedSceneMatchesItsPicture) {
    buildFixedScene(scene_.get());
    Image shot = frame();
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    // Spot checks that need no picture file.
    EXPECT_PIXEL(shot, 48, 2, (Color4{30, 60, 90, 255}));
    // Inside the dark band the background keeps 159 / 255 of its colour: 30, 60, 90 become about
    // 19, 37, 56.
    EXPECT_PIXEL(shot, 48, kH - 3, (Color4{19, 37, 56, 255}));

    // The picture is written before it is read, so a run with this variable set compares the frame
    // with itself.
    if (std::getenv("MARIGOLD_UPDATE_GOLDEN")) {
        ASSERT_TRUE(savePng(kGolden, shot));
    }
    std::ifstream in(kGolden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << kGolden << " (run with MARIGOLD_UPDATE_GOLDEN=1 to make it)";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image want = decodeImage(bytes);
    ASSERT_EQ(want.width, kW);
    // With both sizes fixed, one byte index addresses the same pixel in both pictures below.
    ASSERT_EQ(want.height, kH);
    // Edges may round differently between drivers; colours may not.
    int off = 0, worst = 0;
    for (size_t i = 0; i < want.rgba.size(); i += 4) {
        int d = 0;
        // The largest difference of the four channels stands for the pixel, so a pixel wrong in
        // several channels counts once.
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(want.rgba[i + c]) - int(shot.rgba[i + c])));
        worst = std::max(worst, d);
        if (d > 3) ++off;
    }
    // One pixel in a hundred may be off: 6144 / 100 gives 61 in whole numbers.
    EXPECT_LE(off, kW * kH / 100) << "pixels off by more than 3: " << off << ", worst " << worst;
}

TEST(HeadlessGl, ScreenshotWritesTheVisibleArea) {
    std::string error;
    // Only a probe, dropped at once; the headless run is given its renderer by name in the
    // options.
    if (!createEglRenderer({}, error)) MARIGOLD_SKIP("no EGL surfaceless context: " + error);
    auto dir = std::filesystem::temp_directory_path() / ("marigold-headless-gl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    host::Options options;
    options.headless = true;
    options.renderer = "gl";
    options.window = {90, 160};
    options.dataDir = (dir / "data").string();
    host::HeadlessRun run(options);
    ASSERT_TRUE(run.start(error)) << error;
    std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(run.runScriptLine("wait 0.1", error)) << error;
    ASSERT_TRUE(run.runScriptLine("screenshot " + shot, error)) << error;
    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageInfo info = readImageInfo(bytes);
    EXPECT_EQ(info.width, 90);
    EXPECT_EQ(info.height, 160);
    std::filesystem::remove_all(dir);
}

TEST(NullCanvas, KeepsItsSizeAndSavesABlankPicture) {
    auto dir = std::filesystem::temp_directory_path() / ("marigold-null-canvas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EngineConfig config;
    config.writableDir = dir.string() + "/";
    config.storeFile = "";
    // The second argument is the renderer; with null there, the canvas has to manage without a
    // GPU.
    Engine e(config, nullptr, nullptr, nullptr);
    auto canvas = make<RenderCanvas>(33, 17, true);
    EXPECT_EQ(canvas->contentSize(), Size(33, 17));
    EXPECT_EQ(canvas->canvasTexture()->width(), 33);
    canvas->begin();
    auto s = make<Sprite>(solid(4, 4, {255, 0, 0, 255}));
    canvas->drawNode(s.get());
    canvas->end();
    // The drawn node is counted even though nothing of it reaches the saved picture.
    EXPECT_EQ(canvas->lastDrawCalls(), 1);
    ASSERT_TRUE(canvas->saveToFile("Crop_Photo.png"));
    // Empties the cache so that the sprite below has to load the picture from the saved file.
    e.textures().clear();
    auto back = make<Sprite>("Crop_Photo.png");
    ASSERT_EQ(back->contentSize(), Size(33, 17));
    const Image& px = back->texture()->pixels();
    // Alpha is zero as well, so the picture is fully clear rather than black, and the red sprite
    // left no trace.
    EXPECT_TRUE(std::all_of(px.rgba.begin(), px.rgba.end(), [](uint8_t v) { return v == 0; }));
    std::filesystem::remove_all(dir);
}

TEST(NullCanvas, SavingIntoAMissingFolderFails) {
    Engine e({}, nullptr, nullptr, nullptr);
    auto canvas = make<RenderCanvas>(4, 4);
    // Both a missing folder and an empty name are reported by the return value.
    EXPECT_FALSE(canvas->saveToFile("/nonexistent-folder-for-marigold/x.png"));
    EXPECT_FALSE(canvas->saveToFile(""));
}

}  // namespace
}  // namespace rt
