// Level 12: the groom's dress and turban, applied at once from the side catalogue.
#pragma once

#include "engine/scene/scene.h"
#include "game/CataloguePanel.h"
#include "game/Figures.h"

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
