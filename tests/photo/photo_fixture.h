// The photo shoot in the headless game, on the null or the GL renderer: opened
// through its loading screen, its thumbnails, camera and frame touched where
// they show, and the two photo files read back from the data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/background_work.h"
#include "engine/render/image_io.h"
#include "engine/ui/image_widget.h"
#include "game/app/LoadingScreen.h"
#include "game/photo/Demo_1_View.h"
#include "game/photo/Photo_Shoot.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/list_touches.h"

namespace photo {

constexpr int kFramePopupTag = 6470;
constexpr int kLockBadgeTag = 101;

class PhotoGame {
public:
    explicit PhotoGame(engine::Size window = {640, 1136}, const std::string& renderer = "null")
        : driver_(window, 1, renderer) {
        driver_.frames(1);
    }

    GameDriver& driver() { return driver_; }
    engine::Engine& engine() { return driver_.engine(); }

    // Route 8 through the loading screen, until the photo shoot runs.
    Photo_Shoot* open() {
        engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(8)); });
        driver_.frames(1);
        EXPECT_TRUE(driver_.runUntilScreen("Photo_Shoot", 6));
        return screen();
    }
    Photo_Shoot* screen() { return driver_.screenAs<Photo_Shoot>(); }

    // A real tap at the node's centre, which must be on screen.
    void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        engine::Vec2 p = GameDriver::center(n);
        engine::Size visible = engine().view().visibleSize();
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= visible.width && p.y <= visible.height)
            << "off screen at (" << p.x << ", " << p.y << ")";
        driver_.tap(p);
    }

    engine::ImageWidget* thumbnail(int n) {
        Photo_Shoot* s = screen();
        engine::Node* cell = s ? s->bgList->item(size_t(n - 1)) : nullptr;
        return cell ? dynamic_cast<engine::ImageWidget*>(cell->childByName("img")) : nullptr;
    }
    bool locked(int n) {
        Photo_Shoot* s = screen();
        engine::Node* cell = s ? s->bgList->item(size_t(n - 1)) : nullptr;
        return cell && cell->childByTag(kLockBadgeTag);
    }
    // Scrolls the strip to thumbnail n, taps it and waits out the touch gate.
    void tapThumbnail(int n) {
        ASSERT_NE(screen(), nullptr);
        revealInList(driver_, screen()->bgList, thumbnail(n));
        tapNode(thumbnail(n));
        driver_.run(0.5);
    }
    // The camera, then the whole chain: the crop after 1 s, the frame and touches after 2 s.
    void takePhoto() {
        ASSERT_NE(screen(), nullptr);
        tapNode(screen()->cameraButton);
        driver_.run(2.1);
    }
    engine::Node* framePopup() {
        Photo_Shoot* s = screen();
        return s ? s->childByTag(kFramePopupTag) : nullptr;
    }
    // The photo in the frame (the sprite of "Crop_Photo.png" in the writable directory), or null.
    engine::Sprite* framedPhoto() {
        engine::Node* popup = framePopup();
        if (!popup) return nullptr;
        const std::string path = engine().files().inWritableDir("Crop_Photo.png");
        for (auto& c : popup->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->pictureFile() == path) return s;
        return nullptr;
    }
    engine::Node* frameClose() {
        engine::Node* popup = framePopup();
        if (!popup) return nullptr;
        for (auto& c : popup->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->pictureFile() == "Close.png") return s;
        return nullptr;
    }
    engine::Rect frameCloseBox() {
        engine::Node* close = frameClose();
        return close ? close->worldBoundingBox() : engine::Rect{};
    }
    // Taps the frame's Close and waits out its shrink.
    void closeFrame() {
        ASSERT_NE(frameClose(), nullptr);
        tapNode(frameClose());
        driver_.run(0.6);
    }
    std::vector<Demo_1_View*> cropViews() {
        std::vector<Demo_1_View*> out;
        for (engine::Node* n : driver_.find([](engine::Node* n) { return dynamic_cast<Demo_1_View*>(n); }))
            out.push_back(static_cast<Demo_1_View*>(n));
        return out;
    }

    // Waits until the files being written are in place (or failed), and runs
    // the frame that hears of it.
    void finishWrites() {
        engine().background().waitIdle();
        driver_.frames(1);
    }
    std::string file(const std::string& name) { return (driver_.dataDir() / name).string(); }
    std::vector<uint8_t> bytes(const std::string& name) {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    engine::Image image(const std::string& name) { return engine::decodeImage(bytes(name)); }

    int count(const std::string& type, const std::string& key, const std::string& value) {
        int n = 0;
        for (auto& e : driver_.events(type)) n += e.value(key, "") == value;
        return n;
    }
    int hostCalls(const std::string& method) { return count("host-call", "method", method); }
    int logLines(const std::string& tag) { return count("log", "tag", tag); }
    int completeLevel() { return driver_.lastCompleteLevel(); }

private:
    GameDriver driver_;
};

// One game per test, globals back to their first values.
class PhotoTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }
    // A fresh game (any earlier one goes) with the photo shoot running.
    void start(engine::Size window = {640, 1136}, const std::string& renderer = "null") {
        game.reset();
        game_testing::resetGameGlobals();
        game = std::make_unique<PhotoGame>(window, renderer);
        ASSERT_NE(game->open(), nullptr);
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<PhotoGame> game;
};

}  // namespace photo
