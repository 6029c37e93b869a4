// Pictures only a released scene used leave the texture cache with it; a later
// screen that wants one reads its file again.
#include <gtest/gtest.h>

#include "engine/platform/engine.h"
#include "engine/scene/sprite.h"
#include "temp_files.h"

using namespace engine;
using testing_files::solidPng;
using testing_files::TempDir;

namespace {

class PictureRelease : public ::testing::Test {
protected:
    void SetUp() override {
        files.write("a.png", solidPng(4, 3, 200, 0, 0));
        files.write("b.png", solidPng(2, 2));
        EngineConfig c;
        c.storeFile = "";
        c.assetDirs = {files.dir()};
        c.writableDir = files.file("data");
        e = std::make_unique<Engine>(c, nullptr, nullptr, nullptr);
    }
    // A scene showing the given pictures.
    RefPtr<Scene> showing(std::initializer_list<const char*> pictures) {
        auto s = make<Scene>();
        for (const char* p : pictures) s->addChild(make<Sprite>(p));
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e->step(1.0f / 60);
    }

    TempDir files;
    std::unique_ptr<Engine> e;
};

}  // namespace

TEST_F(PictureRelease, AReplacedScenesPicturesGoAndComeBackWhenAsked) {
    e->scenes().runFirst(showing({"a.png", "b.png"}));
    frames(1);
    EXPECT_TRUE(e->textures().contains("a.png"));
    // The next scene is built while the old one still runs, as screens are.
    e->scenes().replace(showing({"b.png"}));
    frames(1);
    EXPECT_FALSE(e->textures().contains("a.png"));
    EXPECT_TRUE(e->textures().contains("b.png"));

    auto again = make<Sprite>("a.png");
    EXPECT_EQ(again->contentSize(), Size(4, 3));
    const Image& px = again->texture()->pixels();
    ASSERT_EQ(px.rgba.size(), 4u * 3 * 4);
    EXPECT_EQ(px.rgba[0], 200);
}

TEST_F(PictureRelease, HeldPicturesAndThoseBeneathAPushedSceneStay) {
    RefPtr<Texture> kept = e->textures().get("a.png");
    e->scenes().runFirst(showing({"b.png"}));
    frames(1);
    e->scenes().push(showing({}));
    frames(1);
    EXPECT_TRUE(e->textures().contains("b.png"));  // its scene waits beneath
    e->scenes().replace(showing({}));
    frames(1);
    EXPECT_TRUE(e->textures().contains("a.png"));  // someone holds it
    EXPECT_TRUE(e->textures().contains("b.png"));
    e->scenes().pop();
    frames(1);
    e->scenes().replace(showing({}));
    frames(1);
    EXPECT_FALSE(e->textures().contains("b.png"));
}

TEST_F(PictureRelease, AFadingSceneKeepsItsPicturesUntilTheFadeEnds) {
    e->scenes().runFirst(showing({"a.png"}));
    frames(1);
    e->scenes().replace(showing({}), 0.5f);
    frames(29);
    EXPECT_TRUE(e->textures().contains("a.png"));
    frames(2);
    EXPECT_FALSE(e->textures().contains("a.png"));
}
