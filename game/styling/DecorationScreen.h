// What the hand and the foot decoration screens share: two limbs (the right one
// mirrored) with the chosen henna and decoration pieces, nail colours, two star
// bursts per category and the drawer catalogue. Each screen is a row of data.
#pragma once

#include <array>
#include <vector>

#include "game/styling/CataloguePanel.h"

struct LimbPart {
    std::string picture;   // "" = the henna design's picture
    engine::Vec2 at;       // local point of the limb picture (a piece may sit left of it: x < 0)
    int z = 0;
    int tag = -1;
    float rotation = 0;
    bool nailColour = false;  // tinted with nail colour 1
    bool centred = false;     // at the centre of the limb picture instead of `at`
};

struct DecorationSpec {
    const char* limbPicture;
    const char* backPicture;  // behind the limbs, or nullptr
    engine::Vec2 backPoint;
    std::string (*hennaPicture)();
    std::vector<LimbPart> parts;
    float leftRotation, rightRotation;
    engine::Vec2 leftPoint, rightPoint;
    int nailCategory;
    const char* itemPattern;  // "HDS_item_" or "LDS_item_": + "c_n.png"
    // Design points of the play area, per category 1..N (index 0 unused).
    std::vector<std::array<engine::Vec2, 2>> burstPoints;
};

class DecorationScreen : public CatalogueScreen {
public:
    DecorationScreen(const FrameLayout& frame, const PanelSpec& panel, const DecorationSpec& decoration);
    bool init();

    void createPlayArea();
    void changeItems(int item) override;

    engine::Layer* playLayer = nullptr;
    engine::Sprite* leftLimb = nullptr;
    engine::Sprite* rightLimb = nullptr;
    std::array<engine::Color3, 11> nailColours{};
    std::vector<std::array<engine::Vec2, 2>> burstPoints;
    engine::ParticleEmitter* starEmitters[2] = {nullptr, nullptr};

private:
    engine::Sprite* addLimb();
    const DecorationSpec& decoration_;
};

// The colours of nail items 1..10 (index 0 unused).
const std::array<engine::Color3, 11>& nailColourTable();
