// The desktop window under a display (Xvfb in CI; test.sh starts one): it
// opens, a click reaches a touch listener in design units, Escape is the back
// key, F12 writes a screenshot and closing the window ends the loop.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "desktop/window_host.h"
#include "engine/render/image_io.h"
#include "engine/scene/layer.h"
#include "tests/support/skip.h"

namespace {

using namespace engine;

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void keyUp(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = k;
    push(e);
}

// A 180 x 320 window of its own (data in a fresh folder), open and past its first frame.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) MARIGOLD_SKIP("no display (test.sh runs the tests under Xvfb)");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("marigold-window-" + test + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        host::Options options;
        options.window = {180, 320};
        options.windowGiven = true;
        options.dataDir = (dir / "data").string();
        std::string error;
        bool opened = window.open(options, error, false);
        if (!opened && error.rfind("no video", 0) == 0) MARIGOLD_SKIP("display not usable: " + error);
        ASSERT_TRUE(opened) << error;
        ASSERT_TRUE(window.frame());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    host::WindowHost window;
};

TEST_F(Window, OpensClicksAndTakesAScreenshot) {
    Size drawable = window.drawableSize();
    ASSERT_GT(drawable.width, 0);

    // A scene of our own in place of the game's, with a listener on it.
    Engine& e = window.session().engine();
    auto scene = make<Scene>();
    scene->addChild(make<ColorLayer>(Color4{255, 0, 0, 255}));
    std::vector<Vec2> began, ended;
    std::vector<int> keys;
    auto* touches = scene->addListener(make<TouchesListener>());
    touches->onBegan = [&](const std::vector<Touch>& t) { began.push_back(t[0].location); };
    touches->onEnded = [&](const std::vector<Touch>& t) { ended.push_back(t[0].location); };
    scene->addListener(make<KeyListener>())->onReleased = [&](int k) { keys.push_back(k); };
    e.scenes().replace(scene);
    e.input().setEnabled(true);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());

    mouseButton(SDL_MOUSEBUTTONDOWN, 90, 80);
    mouseButton(SDL_MOUSEBUTTONUP, 90, 80);
    keyUp(SDLK_ESCAPE);
    keyUp(SDLK_F12);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());

    // The window's points map onto the visible design area (fixed width 640).
    Vec2 want = e.view().windowToDesign({90 * drawable.width / 180, 80 * drawable.height / 320});
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(began[0].x, want.x, 0.01);
    EXPECT_NEAR(began[0].y, want.y, 0.01);
    EXPECT_NEAR(want.x, 320, 0.01);
    EXPECT_EQ(keys, std::vector<int>{kKeyBack});

    ASSERT_FALSE(window.lastScreenshot().empty());
    std::ifstream in(window.lastScreenshot(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image shot = decodeImage(bytes);
    ASSERT_EQ(shot.width, int(drawable.width));
    ASSERT_EQ(shot.height, int(drawable.height));
    size_t mid = (size_t(shot.height / 2) * shot.width + shot.width / 2) * 4;
    EXPECT_EQ(shot.rgba[mid], 255);
    EXPECT_EQ(shot.rgba[mid + 1], 0);
    EXPECT_EQ(shot.rgba[mid + 2], 0);

    // SDL made a new context on the way back from the background: the loop
    // builds the GPU's side again and the window still draws the scene.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    push(reset);
    keyUp(SDLK_F12);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
    {
        std::ifstream again(window.lastScreenshot(), std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
        Image redrawn = decodeImage(png);
        ASSERT_EQ(redrawn.width, int(drawable.width));
        size_t centre = (size_t(redrawn.height / 2) * redrawn.width + redrawn.width / 2) * 4;
        EXPECT_EQ(redrawn.rgba[centre], 255);
        EXPECT_EQ(redrawn.rgba[centre + 1], 0);
    }

    // A resized surface (split screen, a bar appearing) maps touches onto its
    // new size from the next frame on.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 360, 320);
    for (int i = 0; i < 30 && window.drawableSize().width != 2 * drawable.width; ++i) {
        ASSERT_TRUE(window.frame());
        SDL_Delay(10);
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
    Size resized = window.drawableSize();
    ASSERT_EQ(resized.width, 2 * drawable.width) << "the window could not be resized here";
    EXPECT_EQ(e.view().windowSize(), resized);
    began.clear();
    mouseButton(SDL_MOUSEBUTTONDOWN, 90, 80);
    mouseButton(SDL_MOUSEBUTTONUP, 90, 80);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 160, 0.01) << "a quarter of the width of the wider window";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window.frame());
}

// A script in the window plays at one fixed 1/60 s step a frame, however fast
// the frames come, so its touches land in the frames the headless run sends them.
TEST_F(Window, PlaysAScriptAtTheFixedStep) {
    Engine& e = window.session().engine();
    auto scene = make<Scene>();
    std::vector<std::pair<std::string, uint64_t>> heard;
    auto* touches = scene->addListener(make<TouchesListener>());
    touches->onBegan = [&](const std::vector<Touch>& t) {
        heard.push_back({"began", e.frame()});
        EXPECT_EQ(t[0].location, Vec2(90.5f, 80));
    };
    touches->onEnded = [&](const std::vector<Touch>&) { heard.push_back({"ended", e.frame()}); };
    e.scenes().replace(scene);
    e.input().setEnabled(true);
    ASSERT_TRUE(window.frame());

    std::istringstream text("wait 0.5\ntap 90.5 80\nwait 0.25\n");
    window.play(host::parseScript(text, "test"), "test");
    const uint64_t frame = e.frame();
    const double time = e.time();
    int frames = 0;
    while (window.playingScript() && frames < 100) {
        ASSERT_TRUE(window.frame());
        ++frames;
    }
    EXPECT_EQ(frames, 30 + 2 + 15);
    EXPECT_NEAR(e.time() - time, frames / 60.0, 1e-4);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("began"), frame + 31));
    EXPECT_EQ(heard[1], std::make_pair(std::string("ended"), frame + 32));
}

}  // namespace
