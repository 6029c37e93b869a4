// The wedding's fire on the GL renderer: the cached skeleton's loop moves, so
// two frames half a second apart differ where the fire burns and nowhere else.
#include <fstream>

#include "desktop/session.h"
#include "engine/render/image_io.h"
#include "game/app/LoadingScreen.h"
#include "game/ceremonies/WeddingScreen.h"
#include "tests/render/gl_fixture.h"

namespace rt {
namespace {

Image shoot(host::GameSession& s, const std::filesystem::path& file) {
    std::string error;
    EXPECT_TRUE(s.screenshot(file.string(), error)) << error;
    std::ifstream in(file, std::ios::binary);
    return decodeImage(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// Pixels that differ between the two frames, inside and outside `box`.
struct Changes {
    int inside = 0, outside = 0;
};
Changes changes(const Image& a, const Image& b, Rect box) {
    Changes c;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (near(at(a, x, y), at(b, x, y), 2)) continue;
            (box.contains({float(x), float(y)}) ? c.inside : c.outside)++;
        }
    return c;
}

TEST(WeddingFireGl, TheFireMovesInHalfASecond) {
    std::string error;
    if (!createEglRenderer({}, error)) MARIGOLD_SKIP("no EGL surfaceless context: " + error);
    auto dir = std::filesystem::temp_directory_path() / ("marigold-wedding-fire-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    skeleRendererCache.clear();
    host::Options o;
    o.headless = true;
    o.renderer = "gl";
    o.window = {640, 1136};
    o.dataDir = (dir / "data").string();
    o.seed = 1;
    host::GameSession s(o);
    ASSERT_TRUE(s.start(error)) << error;
    for (int i = 0; i < 40; ++i) s.stepFrame();  // the launch caches the fire
    s.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(7)); });
    for (int i = 0; i < 60 * 4; ++i) s.stepFrame();

    WeddingScreen* w = nullptr;
    for (auto& c : s.engine().scenes().running()->children())
        if (auto* ws = dynamic_cast<WeddingScreen*>(c.get())) w = ws;
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->fire, nullptr);
    // The pointing hand would cross the fire on its way to the first spot.
    w->helper->setVisible(false);
    s.stepFrame();

    Image before = shoot(s, dir / "before.png");
    for (int i = 0; i < 30; ++i) s.stepFrame();
    Image after = shoot(s, dir / "after.png");
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(after.height, 1136);
    Changes c = changes(before, after, Rect{341 - 100, 400 - 40, 200, 260});
    EXPECT_GT(c.inside, 0);
    EXPECT_EQ(c.outside, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rt
