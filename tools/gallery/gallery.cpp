// Screenshots of every screen the game can reach, each after its intro, for
// one window size: the home screen (and its rate pop-up), the loading screen,
// the level map, and every level in the map's order, with its drawer open
// where it has one, and finished too where the screen has the frame's completion.
//
//   marigold_gallery OUT_DIR WIDTHxHEIGHT
//
// Writes OUT_DIR/NN_name.png with the GL renderer on an off-screen context.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "desktop/session.h"
#include "engine/platform/engine.h"
#include "game/app/LoadingScreen.h"
#include "game/care/HairSpaScreen.h"
#include "game/care/spa_View.h"
#include "game/ceremonies/HaldiScreen.h"
#include "game/ceremonies/WeddingScreen.h"
#include "game/henna/HMahendiScreen.h"
#include "game/henna/HMahendiSelectionScreen.h"
#include "game/kit/LevelFrame.h"
#include "game/styling/CataloguePanel.h"
#include "game/photo/Demo_1_View.h"
#include "game/photo/Photo_Shoot.h"

namespace {

namespace fs = std::filesystem;

struct Level {
    int level;
    int route;
};

// The map's icons in order, with their route codes.
const Level kLevels[] = {{1, 15}, {2, 16}, {3, 9},  {4, 10},  {5, 11}, {6, 13}, {7, 12},
                         {8, 14}, {9, 4},  {10, 17}, {11, 5}, {12, 6}, {13, 8}, {14, 7}};

class Gallery {
public:
    Gallery(host::GameSession& s, fs::path dir) : session_(s), dir_(std::move(dir)) {}

    engine::Engine& eng() { return session_.engine(); }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) session_.stepFrame();
    }
    std::string screen() {
        engine::Scene* s = eng().scenes().running();
        if (!s) return "";
        for (auto& c : s->children())
            if (!c->name().empty()) return c->name();
        return "";
    }
    bool runUntil(const std::string& name, double limit = 8) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (screen() == name && !eng().scenes().inTransition()) return true;
            session_.stepFrame();
        }
        return false;
    }
    void go(int route) {
        eng().post([route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route), 0.5f); });
        run(1.0 / 60);
    }
    // Waits until `name` runs and then `settle` seconds, and saves the frame.
    bool shoot(const std::string& name, double settle, const std::string& file) {
        if (!runUntil(name)) {
            std::fprintf(stderr, "gallery: %s did not come (still on %s)\n", name.c_str(), screen().c_str());
            return false;
        }
        run(settle);
        return save(file);
    }
    bool save(const std::string& file) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++count_);
        std::string path = (dir_ / (prefix + file + ".png")).string();
        std::string error;
        if (!session_.screenshot(path, error)) {
            std::fprintf(stderr, "gallery: %s\n", error.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }
    // A finger pressed at `from`, moved to `to` over `steps` frames (and lifted when `lift`).
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 12, bool lift = true) {
        session_.touch(engine::TouchPhase::Began, from);
        session_.stepFrame();
        for (int i = 1; i <= steps; ++i) {
            session_.touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
            session_.stepFrame();
        }
        if (!lift) return;
        session_.touch(engine::TouchPhase::Ended, to);
        session_.stepFrame();
    }
    void tap(engine::Vec2 at) { drag(at, at, 0); }
    void move(engine::Vec2 at) {
        session_.touch(engine::TouchPhase::Moved, at);
        session_.stepFrame();
    }
    void lift(engine::Vec2 at) {
        session_.touch(engine::TouchPhase::Ended, at);
        session_.stepFrame();
    }
    // Waits until touches are on and `node` runs no action (at most `limit` s).
    bool waitIdle(engine::Node* node, double limit = 8) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (eng().input().enabled() && !node->isRunningActions()) return true;
            session_.stepFrame();
        }
        return false;
    }
    LevelFrame* frame() {
        engine::Scene* s = eng().scenes().running();
        if (!s) return nullptr;
        for (auto& c : s->children())
            if (auto* f = dynamic_cast<LevelFrame*>(c.get())) return f;
        return nullptr;
    }

private:
    host::GameSession& session_;
    fs::path dir_;
    int count_ = 0;
};

engine::Vec2 centre(const engine::Node* n) {
    engine::Size s = n->contentSize();
    return n->toWorldSpace({s.width / 2, s.height / 2});
}

// The wedding's fire half a second on, then its rituals played by touches: a
// copy held over the couple, the two timed pictures, the two close-ups and the
// finished screen under falling petals.
bool shootWeddingStages(Gallery& g, const std::string& label) {
    auto* w = dynamic_cast<WeddingScreen*>(g.frame());
    if (!w) return false;
    bool ok = true;
    g.run(0.5);
    ok &= g.save(label + "_fire_later");
    auto item = [w](int k) { return centre(w->panelItems[size_t(k)]); };
    g.drag(item(1), centre(w->ritualOneSpotA) - engine::Vec2(0, 140), 12, false);
    ok &= g.save(label + "_ritual_1_held");
    g.drag(centre(w->ritualOneSpotA) - engine::Vec2(0, 140), centre(w->ritualOneSpotA), 6);
    g.run(0.8);
    g.drag(item(1), centre(w->ritualOneSpotB));
    g.run(1.4);
    g.drag(item(2), centre(w->ritualTwoSpot));
    g.run(1.0);
    ok &= g.save(label + "_ritual_2_done");
    for (int k : {3, 4}) {
        g.tap(item(k));
        g.run(2.0);
        ok &= g.save(label + "_ritual_" + std::to_string(k) + "_picture");
        g.run(4.4);
    }
    g.tap(item(5));
    g.run(0.5);
    g.drag(centre(w->sethoTarget), centre(w->sethoTarget) + engine::Vec2(0, 4), 2);
    ok &= g.save(label + "_ritual_5_rubbed_twice");
    g.drag(centre(w->sethoTarget), centre(w->sethoTarget) + engine::Vec2(0, 4), 2);
    g.run(1.8);
    g.tap(item(6));
    g.run(0.5);
    engine::Vec2 target = centre(w->mangalsutraTarget);
    g.drag(item(6), item(6) + (target - item(6)) * 0.5f, 8, false);
    ok &= g.save(label + "_ritual_6_held");
    g.drag(item(6) + (target - item(6)) * 0.5f, target, 6);
    g.run(1.5);
    ok &= g.save(label + "_done");
    return ok;
}

// From the henna chooser: design 1, then the application with each tool in
// hand half-way through its work, and finished.
bool shootHenna(Gallery& g, const std::string& label) {
    auto* chooser = dynamic_cast<HMahendiSelectionScreen*>(g.frame());
    if (!chooser || !chooser->thumbnail(1)) return false;
    g.tap(centre(chooser->thumbnail(1)));
    bool ok = g.shoot("HMahendiScreen", 1.0, label + "_application");
    auto* s = dynamic_cast<HMahendiScreen*>(g.frame());
    if (!s) return false;
    const char* names[] = {"", "applicator", "fan", "shower"};
    for (int tool = HMahendiScreen::Applicator; tool <= HMahendiScreen::Shower; ++tool) {
        engine::Vec2 finger = centre(s->toolIcons[size_t(tool)]);
        g.drag(finger, finger, 0, false);
        if (s->currentTool() != tool) return false;
        // The tool works 130 units above the finger: over the next point still to cover.
        for (int move = 0; s->currentTool() == tool && move < 200; ++move) {
            if (move == 25) ok &= g.save(label + "_" + names[tool]);
            engine::Vec2 target = s->pathPoints.points().front() - engine::Vec2(0, 130);
            finger = s->playLayer->toWorldSpace(target) + engine::Vec2(move % 2 ? 3.0f : -3.0f, 0);
            g.move(finger);
        }
        g.lift(finger);
        g.run(1.2);
    }
    return ok && g.save(label + "_finished");
}

// Takes the hair spa's tool `tool` once it is ready and sweeps it over the whole
// play area, row by row, until its icon fades.
bool useHairSpaTool(Gallery& g, HairSpaScreen* s, int tool) {
    engine::Sprite* icon = s->toolIcons[size_t(tool)];
    for (int i = 0; i < 180 && (icon->opacity() != 255 || icon->isRunningActions()); ++i) g.run(1.0 / 60);
    g.run(0.2);  // the touch gate after the last tool
    g.drag(centre(icon), centre(icon), 0, false);
    engine::Size v = g.eng().view().visibleSize();
    constexpr float kStep = 26;
    engine::Vec2 finger = centre(icon);
    for (int pass = 0; pass < 3 && icon->opacity() == 255; ++pass)
        for (float y = 200; y < v.height - 100 && icon->opacity() == 255; y += kStep)
            for (float k = 0; k < v.width && icon->opacity() == 255; k += kStep) {
                bool back = int(y / kStep) % 2 == 1;
                finger = {back ? v.width - k : k, y};
                g.move(finger);
            }
    g.lift(finger);
    return icon->opacity() != 255;
}

// The hair spa's panel at stages 2 and 3, and the dried hair with Next.
bool shootHairSpa(Gallery& g, const std::string& label) {
    auto* s = dynamic_cast<HairSpaScreen*>(g.frame());
    if (!s) return false;
    bool ok = true;
    for (int tool = 1; tool <= HairSpaScreen::kTools; ++tool) {
        ok &= useHairSpaTool(g, s, tool);
        if (tool == 3 || tool == 5) {
            g.run(1.1);
            ok &= g.save(label + (tool == 3 ? "_stage_2" : "_stage_3"));
        }
    }
    g.run(0.6);
    return ok && g.save(label + "_done");
}

// The haldi played by touches: a pour, the stir, the ceremony's tools, the
// paste half on, the clock, the shower at work and the end.
bool shootHaldi(Gallery& g, HaldiScreen* h, const std::string& label) {
    bool ok = true;
    for (int k = 1; k <= HaldiScreen::kIngredients; ++k) {
        engine::Sprite* icon = h->ingredientIcons[size_t(k)];
        if (!g.waitIdle(icon)) return false;
        g.drag(centre(icon), centre(h->mixingBowl), 1);
        if (k == 2 || k == HaldiScreen::kIngredients) {
            g.run(1.0);
            ok &= g.save(label + (k == 2 ? "_pouring" : "_stirring"));
        }
    }
    if (!g.waitIdle(h->handIcon)) return false;
    ok &= g.save(label + "_ceremony");

    g.drag(centre(h->handIcon), centre(h->handIcon), 0, false);
    size_t half = h->pathPoints.size() / 2;
    while (h->held.tool() == HaldiScreen::kHaldiHand && h->pathPoints.size() > half)
        g.move(h->playLayer->toWorldSpace(h->pathPoints.points().front()));
    ok &= g.save(label + "_paste_half_on");
    while (h->held.tool() == HaldiScreen::kHaldiHand)
        g.move(h->playLayer->toWorldSpace(h->pathPoints.points().front()));
    g.lift(centre(h->handIcon));
    g.run(1.0);
    ok &= g.save(label + "_clock");

    if (!g.waitIdle(h->showerIcon)) return false;
    g.drag(centre(h->showerIcon), centre(h->showerIcon), 0, false);
    // The shower washes 130 units above the finger.
    engine::Vec2 under = h->playLayer->toWorldSpace(h->pathPoints.points().front() - engine::Vec2{0, 130});
    for (int i = 0; h->held.tool() == HaldiScreen::kShower && i < 60; ++i) {
        g.move(under + engine::Vec2{float(i % 2), 0});
        if (i == 25) ok &= g.save(label + "_shower");
    }
    g.lift(under);
    g.run(0.6);
    ok &= g.save(label + "_done");
    return ok;
}

// The photo shoot finished by its camera: the photo in its frame, then Next
// after Close; and the crop view in a scene of its own.
bool shootPhoto(Gallery& g, Photo_Shoot* s, const std::string& label) {
    g.tap(centre(s->cameraButton));
    g.run(2.5);
    bool ok = s->frameCloseButton && g.save(label + "_photo");
    if (s->frameCloseButton) g.tap(centre(s->frameCloseButton));
    g.run(0.6);
    ok &= g.save(label + "_done");
    g.eng().post([] { engine::Engine::get().scenes().replace(Demo_1_View::createScene()); });
    ok &= g.shoot("Demo_1_View", 0.1, "photo_crop_view");
    return ok;
}

bool parseSize(const std::string& text, engine::Size& out) {
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
    out = {float(w), float(h)};
    return true;
}

// The facial spa's pages 2 to 6, each after its slide, and the finished
// screen: each pair of tools is marked used up the way its tasks end.
bool shootSpaPages(Gallery& g, spa_View* spa, const std::string& label) {
    bool ok = true;
    for (int first = 1; first <= spa_View::kTools; first += 2) {
        g.eng().post([spa, first] {
            for (int t : {first, first + 1}) {
                spa->doneFlags[size_t(t)] = true;
                spa->toolIcons[size_t(t)]->setOpacity(150);
            }
            spa->chack_View();
        });
        g.run(1.3);
        bool last = first + 1 == spa_View::kTools;
        ok &= g.save(label + (last ? std::string("_done") : "_page_" + std::to_string(first / 2 + 2)));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Size window;
    if (argc != 3 || !parseSize(argv[2], window)) {
        std::fprintf(stderr, "usage: marigold_gallery OUT_DIR WIDTHxHEIGHT\n");
        return 2;
    }
    fs::path dir = argv[1];
    fs::create_directories(dir);
    fs::path data = fs::temp_directory_path() / ("marigold-gallery-" + std::to_string(::getpid()));
    fs::create_directories(data);

    host::Options o;
    o.headless = true;
    o.renderer = "gl";
    o.window = window;
    o.dataDir = data.string();
    o.seed = 1;
    o.clock = 1'700'000'000;
    host::GameSession session(o);
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 1;
    }

    Gallery g(session, dir);
    bool ok = true;
    session.stepFrame();
    ok &= g.save("launch_splash");
    // The title has dropped and wobbled by 3.8 s; the rate pop-up comes at 4.5 s.
    ok &= g.shoot("Main_Scrren", 4.0, "home");
    g.run(1.0);
    ok &= g.save("home_rate_popup");

    g.go(2);
    g.run(1.0);
    ok &= g.save("loading");
    ok &= g.shoot("LevelScreen", 1.5, "level_map");

    for (const Level& l : kLevels) {
        g.go(l.route);
        if (!g.runUntil("LoadingScreen")) ok = false;
        g.run(2.6);  // the splash; the level screen starts to build
        std::string name = g.screen();
        char label[64];
        std::snprintf(label, sizeof label, "level_%02d_%s", l.level, name.c_str());
        ok &= g.shoot(name, 2.0, label);
        if (auto* c = dynamic_cast<CatalogueScreen*>(g.frame()); c && c->closeButton) {
            // A drawer open on its first category, with its close button.
            g.eng().post([c] { c->changeMainScrool(1); });
            g.run(0.6);
            ok &= g.save(std::string(label) + "_drawer");
        }
        if (name == "WeddingScreen") {
            ok &= shootWeddingStages(g, label);
        } else if (auto* haldi = dynamic_cast<HaldiScreen*>(g.frame())) {
            ok &= shootHaldi(g, haldi, label);
        } else if (name == "HMahendiSelectionScreen") {
            // The chooser never finishes: the level goes on in the application.
            std::snprintf(label, sizeof label, "level_%02d_HMahendiScreen", l.level);
            ok &= shootHenna(g, label);
        } else if (name == "HairSpaScreen") {
            ok &= shootHairSpa(g, label);
        } else if (auto* spa = dynamic_cast<spa_View*>(g.frame())) {
            ok &= shootSpaPages(g, spa, label);
        } else if (auto* photo = dynamic_cast<Photo_Shoot*>(g.frame())) {
            ok &= shootPhoto(g, photo, label);
        } else if (LevelFrame* f = g.frame(); f && f->nextButton) {
            // Finished: Next shows and the finale bursts.
            g.eng().post([f] { f->displayCompletePopup(); });
            g.run(0.6);
            ok &= g.save(std::string(label) + "_done");
        }
    }
    fs::remove_all(data);
    return ok ? 0 : 1;
}
