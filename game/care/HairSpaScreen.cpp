// The hair spa's creation: the frame, the bride with her hair layers, the dots
// and bubbles at the hair's points, the erase canvas, and the tool panel that
// fills in three stages.
#include "game/care/HairSpaScreen.h"

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/care/HairSpaPoints.h"
#include "game/care/HairSpaTools.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {

// Scales a picture by the design factors and places it at a point in design units. The cream dots
// and bubbles are placed without it, because their lists are already in the play layer's space.
Sprite* addDesignSprite(Node* parent, const char* picture, Vec2 at, int z = 0) {
    auto* s = parent->addChild(make<Sprite>(picture), z);
    s->setScale(designScaleX(), designScaleY());
    s->setPosition(designed(at));
    return s;
}

}  // namespace

HairSpaScreen::HairSpaScreen() : LevelFrame(frameLayoutFor("HairSpaScreen")) {}

RefPtr<Scene> HairSpaScreen::createScene() { return makeScreenScene<HairSpaScreen>(); }

bool HairSpaScreen::init() {
    addListeners();
    setColor({255, 255, 255});
    hintHelper = addChild(make<helper_class>(), 199);
    hintHelper->setGlobalZ(5);
    hintHelper->Hint_main();
    addBackground();  // with the back board over it
    // The character comes before the panel: createPanel() ends in showPanel(), which scales the
    // eraser dot made in createCharacter().
    createCharacter();
    createPanel();
    addFrameButtons();
    return true;
}

void HairSpaScreen::createCharacter() {
    playLayer = addChild(make<Layer>());
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    createCharacterSprites();

    std::vector<Vec2> cream = creamPoints(), bubbles = bubblePoints();
    // The loops run to the arrays' sizes, 30 and 48, so the point lists must hold at least that
    // many entries.
    for (size_t i = 0; i < creamDots.size(); ++i) {
        creamDots[i] = playLayer->addChild(make<Sprite>("HSS_cream.png"));
        creamDots[i]->setPosition(cream[i]);
        // Scale 0 is the hidden state rub() looks for: the cream tool grows a dot from here, and
        // the hand shrinks it back.
        creamDots[i]->setScale(0);
    }
    for (size_t i = 0; i < foamBubbles.size(); ++i) {
        foamBubbles[i] = playLayer->addChild(make<Sprite>("HSS_Bubble.png"));
        foamBubbles[i]->setPosition(bubbles[i]);
        foamBubbles[i]->setScale(0);
    }

    // Its box is every tool's reach; its picture is the brush that erases the canvas.
    eraserDot = addEraserDot(*playLayer);
    eraserDot->setVisible(false);
    canvas = addEraseCanvas(*playLayer);

    // The first list serves tool 1. After that rub() loads the next list as a tool finishes, and
    // showPanel() loads the dryer's.
    pathPoints.reset(cream);
}

void HairSpaScreen::createCharacterSprites() {
    // The make-up catalogue's eyes, lashes and lips in fixed variants, not the player's.
    struct Part {
        const char* picture;
        Vec2 at;
    };
    const Part parts[] = {
        {"MUS_Eye_White.png", {318.999298f, 683.996887f}}, {"MUS_Item_2_2.png", {320, 685}},
        {"MUS_body.png", {320, 238}},                      {"MUS_Face.png", {320, 697.5f}},
        {"MUS_Item_3_10.png", {320.5f, 695.5f}},           {"MUS_Item_6_5.png", {319.5f, 540}},
    };
    for (const Part& p : parts) addDesignSprite(playLayer, p.picture, p.at);

    constexpr Vec2 kHairAt{302.999329f, 596.99707f};
    hair1 = addDesignSprite(playLayer, "HSS_Hair_1.png", kHairAt);
    hair2 = addDesignSprite(playLayer, "HSS_Hair_2.png", kHairAt);
    // dry() lifts this to 200 on its first move over the hair and adds 5 a move, so 205 shows at
    // once and 255 is reached on the eleventh move.
    hair2->setOpacity(0);
    conditioner = addDesignSprite(playLayer, "HSS_Condisner.png", kHairAt);
    conditioner->setVisible(false);
}

void HairSpaScreen::createPanel() {
    panelLayer = addChild(make<Layer>(), 100);
    panelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    addDesignSprite(panelLayer, "MUS_Panel1.png", {320, 15});

    // Icons wait this far right of their start, outside the view, until their stage.
    constexpr float kWaitingOffset = 640;
    constexpr Vec2 kHeldStart{320, 100};
    for (int t = 1; t <= kTools; ++t) {
        const HairSpaTool& tool = hairSpaTool(t);
        Sprite* icon = toolIcons[t] = addDesignSprite(panelLayer, tool.icon, {});
        icon->setPosition(designed(tool.iconStart) + Vec2{kWaitingOffset, 0});
        icon->setAnchor(tool.iconAnchor);
        // pickTool() accepts only opacity 255, so a waiting icon at 254 looks almost the same but
        // can't be picked.
        icon->setOpacity(tool.iconOpacity);
        icon->setVisible(!tool.iconHidden);

        Sprite* held = heldTools[t] = addDesignSprite(panelLayer, tool.held, kHeldStart);
        held->setAnchor(tool.heldAnchor);
        held->setVisible(false);
        if (tool.emitter) {
            // As a child of the held picture the emitter moves with it. Its place scales with the
            // picture: {0.54, 0.96} on a 100 by 200 picture gives (54, 192).
            auto* e = held->addChild(make<ParticleEmitter>(tool.emitter), 1);
            e->setGlobalZ(6);
            Size s = held->contentSize();
            e->setPosition(tool.emitterAt.x * s.width, tool.emitterAt.y * s.height);
            e->setScaleX(tool.emitterScaleX);
        }
    }
    showPanel(1, 0.5f);
}

// Called with 1 by createPanel(), with 2 when tool 3 is finished and with 3 when tool 5 is. The
// eraser dot and the icons must exist by then.
void HairSpaScreen::showPanel(int stage, float delay) {
    eraserDot->setScale(3);
    switch (stage) {
    case 1:
        slideIconIn(1, delay, true);
        slideIconIn(2, delay, false);  // hidden, beneath tool 1
        slideIconIn(3, delay, false);
        break;
    case 2:
        // The canvas keeps the hair without conditioner over the conditioner itself.
        snapshotHair();
        // Must follow the snapshot. The other way round, the canvas would already show the
        // conditioner, and tool 4 erasing it would uncover no change.
        conditioner->setVisible(true);
        toolIcons[4]->setOpacity(255);
        slideIconIn(4, delay, true);
        slideIconIn(5, delay, false);
        break;
    case 3:
        // dry() only asks whether a point lies in reach and removes none, so the dryer works
        // against the complete list until hair 1 is gone.
        pathPoints.reset(creamPoints());
        toolIcons[6]->setOpacity(255);
        slideIconIn(6, delay, true);
        break;
    default: break;
    }
}

void HairSpaScreen::snapshotHair() { snapshotInto(*canvas, *playLayer); }

// The move takes 0.3 s after the delay, so with stage 2's 0.7 s an icon is in its slot at 1.0 s.
// One icon of a stage carries the sound, so it isn't doubled.
void HairSpaScreen::slideIconIn(int tool, float delay, bool withSound) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::delay(delay));
    if (withSound) steps.push_back(act::call([] { playEffectOnce("Penal_1.mp3"); }));
    steps.push_back(act::moveTo(0.3f, designed(hairSpaTool(tool).iconSlot)));
    toolIcons[tool]->run(act::sequence(std::move(steps)));
}

// The wait and show() let the icon reappear once the tool is put down; it then leaves and is gone
// 0.6 s after the call.
void HairSpaScreen::slideIconOut(int tool, float x) {
    toolIcons[tool]->run(act::sequence(act::delay(0.3f), act::show(), act::moveTo(0.3f, designed({x, 100}))));
}

// Opacity 255 comes last, 0.4 s on, and is what lets pickTool() take the icon. show() matters for
// tool 2, whose icon starts hidden.
void HairSpaScreen::freeIcon(int tool) {
    Sprite* icon = toolIcons[tool];
    icon->run(act::sequence(act::delay(0.4f), act::show(), act::call([icon] { icon->setOpacity(255); })));
}

Vec2 HairSpaScreen::playPoint(Vec2 p) const { return playLayer->toNodeSpace(toWorldSpace(p)); }

Vec2 HairSpaScreen::panelPoint(Vec2 p) const { return panelLayer->toNodeSpace(toWorldSpace(p)); }
