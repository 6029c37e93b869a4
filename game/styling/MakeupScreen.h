// Level 9: the close-up bride and the side catalogue. A chosen item's copy
// jumps from the list onto the bride; its layer changes when it lands.
#pragma once

#include "engine/scene/scene.h"
#include "game/styling/CataloguePanel.h"
#include "game/styling/Figures.h"

class MakeupScreen : public CatalogueScreen {
public:
    MakeupScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    // Starts the jump of item `item` of the current category.
    void changeItems(int item) override;
    // The jump has landed.
    void changeItem(int item);

    engine::Layer* playLayer = nullptr;
    BrideLayers layerSprites{};
    std::array<int*, 12> selections{};
    engine::Sprite* flyingCopy = nullptr;
    engine::ParticleEmitter* itemEmitter = nullptr;
};
