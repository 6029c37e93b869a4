// The photo shoot on every window shape: the framed photo holds the couple as
// on the design shape, the frame pop-up sits in the middle of the view and
// shrinks into its own centre, and a new backdrop bursts in the middle.
#include <cmath>
#include <limits>

#include "engine/particles/particle_emitter.h"
#include "tests/photo/photo_gl_fixture.h"

namespace photo {
namespace {

struct Shape {
    const char* name;
    engine::Size window;
};
// The design shape first: the others are measured against it.
const Shape kShapes[] = {{"design", {640, 1136}}, {"long phone", {1080, 2340}}, {"tablet", {1536, 2048}}};

std::string text(engine::Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

#define EXPECT_AT(got, want, tolerance)                                                                    \
    EXPECT_TRUE(std::abs((got).x - (want).x) <= (tolerance) && std::abs((got).y - (want).y) <= (tolerance)) \
        << "at " << text(got) << ", wanted " << text(want)

engine::Vec2 middle(engine::Rect r) { return {r.midX(), r.midY()}; }
engine::Vec2 worldOf(const engine::Node* n) { return n->parent()->toWorldSpace(n->position()); }
engine::Vec2 viewCentre(PhotoGame& g) {
    engine::Size v = g.engine().view().visibleSize();
    return {v.width / 2, v.height / 2};
}

// The mean difference of a colour channel between the capture's pixels in
// `box` and the crop's pixels moved by `shift`, over every `step`-th pixel; a
// pixel the crop does not show counts as wholly different.
double meanDifference(const engine::Image& capture, const engine::Image& crop, engine::Rect box, int dx, int dy,
                      int step) {
    double sum = 0;
    int n = 0;
    for (int y = int(box.minY()); y < int(box.maxY()); y += step)
        for (int x = int(box.minX()); x < int(box.maxX()); x += step, ++n) {
            const uint8_t *p = pixel(capture, x, y), *q = pixel(crop, x + dx, y + dy);
            if (!p || !q || q[3] < 255) {
                sum += 255;
                continue;
            }
            for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c])) / 3.0;
        }
    return n ? sum / n : 255;
}

// Where the capture's pixels in `box` show in the crop: the shift over every
// place in the crop that copies them best (coarsely, then checked on every
// pixel), and how far that copy is from exact.
struct Found {
    engine::Vec2 shift;
    double difference;
};
Found findInCrop(const engine::Image& capture, const engine::Image& crop, engine::Rect box) {
    double best = std::numeric_limits<double>::max();
    int bx = 0, by = 0;
    for (int oy = 0; oy + int(box.size.height) <= crop.height; ++oy)
        for (int ox = 0; ox + int(box.size.width) <= crop.width; ++ox) {
            int dx = ox - int(box.minX()), dy = oy - int(box.minY());
            double d = meanDifference(capture, crop, box, dx, dy, 8);
            if (d < best) best = d, bx = dx, by = dy;
        }
    return {{float(bx), float(by)}, meanDifference(capture, crop, box, bx, by, 1)};
}

// The middle half of a box, each way.
engine::Rect middleHalf(engine::Rect r) {
    return {r.minX() + r.size.width / 4, r.minY() + r.size.height / 4, r.size.width / 2, r.size.height / 2};
}

// The couple's faces in the screen (so in the capture): the middle of the
// bride's face picture and of the groom's face, the height of his turban under it.
std::vector<std::pair<std::string, engine::Rect>> faces(PhotoGame& g) {
    Photo_Shoot* s = g.screen();
    engine::Node* brideFace = g.driver().findPicture("MUS_Face.png");
    if (!s || !brideFace) return {};
    engine::Rect bride = brideFace->worldBoundingBox();
    engine::Rect groom = s->groomLayers[2]->worldBoundingBox();
    groom.origin.y -= groom.size.height;
    return {{"bride's face", middleHalf(bride)}, {"groom's face", middleHalf(groom)}};
}

class PhotoShapes : public PhotoPixels {};

}  // namespace

// Each face is found in the crop by its pixels in the capture: on every shape
// whole, and where it is on the design shape. A long phone's play area is a
// third of a pixel off the pixel grid, so there the crop blends neighbouring
// rows of the capture a little.
TEST_F(PhotoShapes, TheCropHoldsTheCouplesFacesWhereTheDesignShapeHasThem) {
    std::vector<engine::Vec2> onDesign;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        startGl(shape.window);
        game->takePhoto();
        game->finishWrites();
        const engine::Image capture = game->image("Saved_Image.png"), crop = game->image("Crop_Photo.png");
        auto wanted = faces(*game);
        ASSERT_EQ(wanted.size(), 2u);
        for (size_t i = 0; i < wanted.size(); ++i) {
            SCOPED_TRACE(wanted[i].first);
            Found found = findInCrop(capture, crop, wanted[i].second);
            EXPECT_LT(found.difference, 6.0) << "not whole in the crop";
            engine::Vec2 inCrop = middle(wanted[i].second) + found.shift;
            if (onDesign.size() <= i) onDesign.push_back(inCrop);
            EXPECT_AT(inCrop, onDesign[i], 1.0f);
        }
    }
}

// The frame and the photo in it keep to the middle of the view, as the Close
// button keeps to the frame, and the frame shrinks away into its own centre;
// a new backdrop bursts in the middle too.
TEST_F(PhotoTest, TheFrameAndTheBackdropBurstKeepToTheMiddleOfTheViewOnEveryShape) {
    std::vector<engine::Vec2> onDesign;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        start(shape.window);
        const engine::Vec2 centre = viewCentre(*game);
        game->tapThumbnail(3);
        ASSERT_NE(game->screen()->hintHelper->burstEmitter, nullptr);
        EXPECT_AT(worldOf(game->screen()->hintHelper->burstEmitter), centre, 0.5f);

        game->takePhoto();
        engine::Node* frame = game->driver().findPicture("Photo_Frame.png");
        engine::Node* dim = game->driver().findPicture("BG_BLACK.png");
        ASSERT_TRUE(frame && dim && game->framedPhoto() && game->frameClose());
        EXPECT_AT(middle(frame->worldBoundingBox()), centre, 0.5f);
        const engine::Rect dimmed = dim->worldBoundingBox();
        EXPECT_TRUE(dimmed.contains({0, 0}) && dimmed.contains(centre * 2))
            << "the whole view is dimmed";
        std::vector<engine::Vec2> spots{middle(game->framedPhoto()->worldBoundingBox()) - centre,
                                        middle(game->frameCloseBox()) - centre};
        if (onDesign.empty()) onDesign = spots;
        for (size_t i = 0; i < spots.size(); ++i) EXPECT_AT(spots[i], onDesign[i], 0.5f);

        game->tapNode(game->frameClose());
        for (int f = 0; f < 20; ++f) {
            game->driver().frames(1);
            EXPECT_AT(middle(frame->worldBoundingBox()), centre, 0.5f) << "frame " << f << " of the shrink";
        }
    }
}

}  // namespace photo
