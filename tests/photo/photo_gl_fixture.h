// The photo shoot on the GL renderer (EGL surfaceless): pictures read pixel by
// pixel from the bottom-left, and a test that skips without EGL.
#pragma once

#include <cstdlib>

#include "engine/platform/egl_context.h"
#include "tests/photo/photo_fixture.h"
#include "tests/support/skip.h"

namespace photo {

// Pixel (x, y) counted from the bottom-left; null outside the picture.
inline const uint8_t* pixel(const engine::Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return nullptr;
    return &img.rgba[(size_t(img.height - 1 - y) * img.width + x) * 4];
}

inline bool sameColour(const uint8_t* a, const uint8_t* b, int tolerance = 2) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    return true;
}

class PhotoPixels : public PhotoTest {
protected:
    void SetUp() override {
        PhotoTest::SetUp();
        std::string error;
        if (!engine::createEglRenderer({}, error)) MARIGOLD_SKIP("no EGL surfaceless context: " + error);
    }
    void startGl(engine::Size window = {640, 1136}) { start(window, "gl"); }
    engine::Image frame() {
        game->driver().frames(1);
        return game->engine().renderer().readFrame();
    }
};

}  // namespace photo
