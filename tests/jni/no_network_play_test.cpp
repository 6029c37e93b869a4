// The real game on the real Java host with no advertising network, played by
// touches: a locked henna design asks for a video, which counts as watched, so
// the designs are freed and the tapped one can be chosen.
#include <gtest/gtest.h>

#include "game/app/LoadingScreen.h"
#include "game/henna/HMahendiSelectionScreen.h"
#include "game/henna/HennaDesigns.h"
#include "tests/jni/jvm.h"
#include "tests/support/game_driver.h"

namespace {

HMahendiSelectionScreen* chooser(GameDriver& game) { return game.running<HMahendiSelectionScreen>(); }

TEST(NoNetworkPlayTest, ALockedHennaDesignIsFreedByTheVideoAndThenChosen) {
    MARIGOLD_NEEDS_JVM();
    GameDriver game;
    game.engine().setHost(std::make_unique<engine::JniHostBridge>());
    HelperClass::registerHostCallbacks();
    game.frames(1);
    game.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(11)); });
    ASSERT_TRUE(game.runUntilScreen("HMahendiSelectionScreen", 6));
    game.run(0.6);
    HMahendiSelectionScreen* s = chooser(game);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->isLocked(2));

    const int chosen = h_mahendi;
    game.tap(GameDriver::center(s->thumbnail(2)));
    game.run(1.1);  // the screen looks for the video's result once a second
    for (int d = 2; d <= 10; d += 2) EXPECT_FALSE(s->isLocked(d)) << "design " << d;
    EXPECT_TRUE(game.events("host-callback").empty()) << "the host's own callback, not a script's";
    EXPECT_EQ(h_mahendi, chosen) << "the video alone chooses nothing";

    game.tap(GameDriver::center(s->thumbnail(2)));
    EXPECT_EQ(h_mahendi, 2);
    EXPECT_TRUE(game.runUntilScreen("HMahendiScreen", 1));
}

}  // namespace
