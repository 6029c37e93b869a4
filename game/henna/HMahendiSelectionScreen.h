// The henna chooser of levels 5 (hands) and 7 (feet): ten designs on two
// strips, the even ones behind a rewarded video. A free design is stored for
// the hands or the feet and the henna application opens at once.
#pragma once

#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "game/kit/LevelFrame.h"

class HMahendiSelectionScreen : public LevelFrame {
public:
    HMahendiSelectionScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createPanel();
    void mainPanelAction(engine::Widget* sender, engine::TouchEvent type);
    void changeMainScrool(int design);
    void goToLevel(float) override;

    // Design d's thumbnail (1..10), or null.
    engine::ImageWidget* thumbnail(int design) const;
    // Locked exactly while the thumbnail carries its lock badge.
    bool isLocked(int design) const;

    int chosenDesign = 1;
    engine::Layer* panelLayer = nullptr;
    engine::ScrollList* upperStrip = nullptr;  // designs 1..5
    engine::ScrollList* lowerStrip = nullptr;  // designs 6..10
    engine::ParticleEmitter* starEmitters[2] = {nullptr, nullptr};

protected:
    void unlockOfferedItems() override;

private:
    engine::ScrollList* addStrip(engine::Vec2 at, int firstDesign);
};
