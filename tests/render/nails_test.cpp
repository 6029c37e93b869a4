// The hand and foot decoration screens drawn on GL: a nail colour chosen by
// touch shows on most of every nail of both limbs, on every window shape.
#include <string>
#include <tuple>
#include <vector>

#include "desktop/renderer_factory.h"
#include "tests/styling/styling_fixture.h"
#include "tests/support/skip.h"

using namespace engine;

namespace {

using styling::kScreens;
using styling::kWindowShapes;
using styling::OnEveryShape;
using styling::screenOnShape;
using styling::WindowShape;

// Pairs a catalogue screen with the category that holds its nail colours. The same number is
// passed to apply and used as the tag that finds the nail sprite on each limb.
struct NailScreen {
    const styling::ScreenCase* screen;
    int nailCategory;
};
// The entries point into kScreens by index, so reordering that table would pair categories 4 and 2
// with the wrong screens without a compile error.
const NailScreen kNailScreens[] = {{&kScreens[3], 4}, {&kScreens[4], 2}};
void PrintTo(const NailScreen& n, std::ostream* os) { *os << n.screen->name; }

// Every nail of a nail-colour picture: its opaque pixels, one list per
// nail (4-connected), as picture pixels counted from the top row.
std::vector<std::vector<std::pair<int, int>>> nailsOf(const Sprite* nail) {
    const Image& img = nail->texture()->pixels();
    // Reads the alpha byte alone. The cut at 128 keeps faint rim pixels from being counted or from
    // joining two nails into one.
    auto opaque = [&](int x, int y) { return img.rgba[(size_t(y) * img.width + x) * 4 + 3] >= 128; };
    std::vector<char> seen(size_t(img.width) * img.height, 0);
    std::vector<std::vector<std::pair<int, int>>> nails;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The scan finds each nail at its topmost row, leftmost pixel first, and that decides
            // the nail numbers in failure messages.
            if (seen[size_t(y) * img.width + x] || !opaque(x, y)) continue;
            std::vector<std::pair<int, int>> blob, todo{{x, y}};
            seen[size_t(y) * img.width + x] = 1;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                blob.push_back({cx, cy});
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
                    if (seen[size_t(ny) * img.width + nx] || !opaque(nx, ny)) continue;
                    // Marked when queued, not when taken out, so a pixel reached from two
                    // neighbours is listed once.
                    seen[size_t(ny) * img.width + nx] = 1;
                    todo.push_back({nx, ny});
                }
            }
            nails.push_back(std::move(blob));
        }
    return nails;
}

// Here y counts rows from the top, unlike at() in the GL fixture. Alpha is ignored and each colour
// channel may be off by 40: a wanted 200 accepts 160 to 240. A point outside the frame counts as
// not showing.
bool shows(const Image& frame, int x, int y, Color3 want) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return false;
    const uint8_t* p = &frame.rgba[(size_t(y) * frame.width + x) * 4];
    auto close = [](int a, int b) { return std::abs(a - b) <= 40; };
    return close(p[0], want.r) && close(p[1], want.g) && close(p[2], want.b);
}

class NailsTest : public OnEveryShape<NailScreen> {
protected:
    void SetUp() override {
        std::string error;
        // The renderer made here is only a probe and is dropped at once; the game makes its own
        // from the name "gl".
        if (!host::makeRenderer({"gl", {64, 64}, {}}, error)) MARIGOLD_SKIP("no GL renderer: " + error);
        OnEveryShape::SetUp();
    }
};

TEST_P(NailsTest, MostOfEveryNailShowsTheChosenColour) {
    const auto& [nails, shape] = GetParam();
    styling::StylingGame game(shape.pixels, "gl");
    auto* s = dynamic_cast<DecorationScreen*>(game.open(*nails.screen));
    ASSERT_NE(s, nullptr);
    const int item = 3;
    game.apply(nails.nailCategory, item);
    // The stars burst over the nails; they are gone before we look.
    for (int i = 0; i < 600 && (s->starEmitters[0]->particleCount() || s->starEmitters[1]->particleCount()); ++i)
        game.driver().frames(1);
    game.driver().frames(1);
    Image frame = game.driver().engine().renderer().readFrame();
    ASSERT_FALSE(frame.empty());
    // Taken from the width and used for both axes, so it relies on a design unit being equally
    // wide and high on screen.
    float perUnit = float(frame.width) / game.driver().engine().view().visibleSize().width;
    Color3 want = nailColourTable()[item];

    for (Sprite* limb : {s->leftLimb, s->rightLimb}) {
        SCOPED_TRACE(limb == s->leftLimb ? "left" : "right");
        auto* nail = dynamic_cast<Sprite*>(limb->childByTag(nails.nailCategory));
        ASSERT_NE(nail, nullptr);
        auto all = nailsOf(nail);
        EXPECT_EQ(all.size(), 5u);
        int height = nail->texture()->height();
        for (size_t n = 0; n < all.size(); ++n) {
            int shown = 0;
            for (auto [px, py] : all[n]) {
                // Picture rows run down while node space runs up, hence the flip; the half aims at
                // the pixel's centre. In a picture 10 high, row 0 maps to y 9.5 and row 9 to 0.5.
                Vec2 w = nail->toWorldSpace({px + 0.5f, height - py - 0.5f});
                // World y runs up too, so it is flipped again to frame rows: in a frame 100 high,
                // a scaled y of 0.4 lands on row 99.
                shown += shows(frame, int(w.x * perUnit), frame.height - 1 - int(w.y * perUnit), want);
            }
            // Doubling avoids rounding a half down: a nail of 5 pixels needs 3 to pass, and
            // exactly half is not enough.
            EXPECT_GT(2 * shown, int(all[n].size())) << "nail " << n + 1 << ": " << shown << " of "
                                                     << all[n].size() << " pixels show the colour";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NailsTest,
                         ::testing::Combine(::testing::ValuesIn(kNailScreens), ::testing::ValuesIn(kWindowShapes)),
                         screenOnShape<NailScreen>);

}  // namespace
