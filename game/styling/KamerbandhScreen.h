// Level 10: the waist belt's three pieces, each chosen from ten designs.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "game/styling/CataloguePanel.h"

class KamerbandhScreen : public CatalogueScreen {
public:
    KamerbandhScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createStage();
    void changeItems(int item) override;

    engine::Layer* stageLayer = nullptr;
    std::array<engine::Sprite*, 4> pieces{};   // 1..3
    std::array<engine::Vec2, 4> piecePositions{};
    engine::ParticleEmitter* itemEmitter = nullptr;
};
