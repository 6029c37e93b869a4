// Level 12: the groom's dress and turban, applied at once from the side catalogue.
#pragma once

#include "engine/scene/scene.h"
#include "game/styling/CataloguePanel.h"
#include "game/styling/Figures.h"

class GDressupScreen : public CatalogueScreen {
public:
    GDressupScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    void changeItems(int item) override;

    engine::Layer* figureLayer = nullptr;
    GroomLayers layerSprites{};
    engine::ParticleEmitter* itemEmitter = nullptr;
};
