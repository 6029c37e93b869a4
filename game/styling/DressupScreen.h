// Level 11: the full-length bride; the ten make-up categories again and the
// dress, applied at once from the side catalogue.
#pragma once

#include "engine/scene/scene.h"
#include "game/styling/CataloguePanel.h"
#include "game/styling/Figures.h"

class DressupScreen : public CatalogueScreen {
public:
    DressupScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    void changeItems(int item) override;

    engine::Layer* figureLayer = nullptr;
    engine::Layer* headLayer = nullptr;
    BrideLayers layerSprites{};
    std::array<int*, 12> selections{};
    engine::ParticleEmitter* itemEmitter = nullptr;
};
