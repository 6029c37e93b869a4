// The haldi paste made on the table: five ingredients dragged one after the
// other into the bowl, four poured and the fifth, the spoon, stirring; then
// the table scene goes and the ceremony begins.
#include <string>

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/ceremonies/HaldiScreen.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {

struct Ingredient {
    Vec2 pourPoint;  // where the held ingredient pours (in the panel layer)
    float tilt;      // degrees
    const char* emitter;  // nullptr: the spoon, which stirs
    Vec2 emitterAt;
    Vec2 emitterScale;
    bool ownColours;
    Color3 colour;  // start and end colour, unless the file's own
};

// Ingredients 1..5, in the order they come.
const Ingredient kIngredientTable[HaldiScreen::kIngredients] = {
    {{136, 705}, 45, "waterPour.plist", {242, 736}, {-1, 1}, true, {}},
    {{163, 724}, 40, "saltPouring.plist", {267, 744}, {2, 1.2f}, false, {215, 210, 145}},
    {{479, 700}, -40, "WhiteParticle.plist", {402, 718}, {1, 1}, false, {228, 229, 230}},
    {{144, 718}, 40, "saltPouring.plist", {258, 761}, {2.2f, 1.5f}, false, {250, 170, 3}},
    {{317, 562}, 0, nullptr, {}, {}, true, {}},
};

const Ingredient& ingredient(int k) { return kIngredientTable[k - 1]; }

std::string numbered(const char* prefix, int k, const char* suffix) {
    return prefix + std::to_string(k) + suffix;
}

Color4F opaque(Color3 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

// The puff of the finished step, over the bowl (a design point of the play area).
constexpr Vec2 kBowlBurst{312, 658};
constexpr float kStepGate = 4.0f;  // touches off for a pour or the stir
}  // namespace

// ---- creation ---------------------------------------------------------------------

void HaldiScreen::createHaldi() {
    preparationLayer = addChild(make<Layer>());
    auto add = [](Node* parent, const std::string& picture, Vec2 at) {
        Sprite* s = parent->addChild(make<Sprite>(picture));
        s->setScale(designScaleX(), designScaleY());
        s->setPosition(at);
        return s;
    };
    // The layer covers the whole view; the table and the bowl sit in the play
    // area, with the panel the ingredients come from.
    add(preparationLayer, "BG_BLACK.png", viewPoint(320, 568));
    add(preparationLayer, "HG_BG.jpg", viewPoint(320, 568));
    add(preparationLayer, "HG_Table.png", playAreaPoint(313, 363));
    mixingBowl = add(preparationLayer, "HG_Bowl_Back.png", playAreaPoint(315, 595));
    Size b = mixingBowl->contentSize();
    Vec2 middle{b.width / 2, b.height / 2};
    pasteFirstFill = add(mixingBowl, "HG_Bowl_Pack_1.png", middle);
    pasteFirstFill->setOpacity(0);
    spoonInBowl = add(mixingBowl, "HG_Item_5_Use.png", designed({160, 230}));
    spoonInBowl->setVisible(false);
    pasteStirred = add(mixingBowl, "HG_Bowl_Pack_2.png", middle);
    pasteStirred->setOpacity(0);
    add(mixingBowl, "HG_Bowl_Up.png", middle);
}

void HaldiScreen::createHaldiPanel() {
    preparationPanelLayer = preparationLayer->addChild(make<Layer>());
    preparationPanelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    Sprite* panel = preparationPanelLayer->addChild(make<Sprite>("MUS_Panel1.png"));
    panel->setScale(designScaleX(), designScaleY());
    panel->setPosition(designed({320, 15}));

    for (int k = 1; k <= kIngredients; ++k) {
        Sprite* icon = preparationPanelLayer->addChild(make<Sprite>(numbered("HG_Item_", k, ".png")));
        icon->setScale(designScaleX(), designScaleY());
        icon->setPosition(designed({960, 100}));
        ingredientIcons[size_t(k)] = icon;
    }
    for (int k = 1; k <= kIngredients; ++k) {
        Sprite* held = preparationPanelLayer->addChild(make<Sprite>(numbered("HG_Item_", k, "_Use.png")));
        held->setScale(designScaleX(), designScaleY());
        held->setPosition(designed({320, 100}));
        held->setAnchor({0.5f, 0.1f});
        held->setVisible(false);
        heldIngredients[size_t(k)] = held;
    }
    for (int k = 1; k <= kIngredients; ++k) {
        const Ingredient& in = ingredient(k);
        if (!in.emitter) continue;
        auto* e = preparationPanelLayer->addChild(make<ParticleEmitter>(in.emitter), 1);
        e->setPosition(designed(in.emitterAt));
        e->setScale(in.emitterScale.x, in.emitterScale.y);
        if (!in.ownColours) {
            e->setStartColor(opaque(in.colour));
            e->setEndColor(opaque(in.colour));
        }
        e->stop();
        pourEmitters[size_t(k)] = e;
    }
    toolComeEffectHaldi(1, 0.5f);
}

void HaldiScreen::toolComeEffectHaldi(int k, float delay) {
    if (k < 1 || k > kIngredients) return;
    Sprite* icon = ingredientIcons[size_t(k)];
    icon->run(act::sequence(act::delay(delay), act::call([] { playEffectOnce("Penal_1.mp3"); }),
                            act::moveTo(0.3f, {320 * designScaleX(), icon->position().y})));
}

// ---- touches ----------------------------------------------------------------------

void HaldiScreen::preparationTouchBegan(Vec2 p) {
    if (held.held()) return;
    Vec2 inPanel = inNode(preparationPanelLayer, p);
    for (int k = 1; k <= kIngredients; ++k) {
        Sprite* icon = ingredientIcons[size_t(k)];
        if (!iconTakesTouch(*icon, inPanel)) continue;
        // Under the finger: the panel layer sits at the play area's offset.
        pickUp(icon, heldIngredients[size_t(k)], k, inPanel);
        return;
    }
}

void HaldiScreen::preparationTouchMoved(Vec2 p) {
    if (!held.held()) return;
    held.follow(inNode(preparationPanelLayer, p));
    // Reaching the bowl is enough; the finger need not lift.
    if (held.image()->isRunningActions() || !mixingBowl->boundingBox().contains(inNode(preparationLayer, p))) return;
    if (held.tool() == kIngredients) tool_completedHaldi_last();
    else tool_completedHaldi();
}

// ---- pouring and stirring -----------------------------------------------------------

void HaldiScreen::tool_completedHaldi() {
    const int k = held.tool();
    if (k < 1 || k >= kIngredients) return;
    const Ingredient& in = ingredient(k);
    setToucheOff(kStepGate);

    ParticleEmitter* pour = pourEmitters[size_t(k)];
    held.image()->run(act::sequence(
        act::moveTo(0.3f, designed(in.pourPoint)), act::rotateTo(0.3f, in.tilt), act::call([this, pour, k] {
            pour->reset();
            loopSound = playEffectLooped(numbered("HG_", k, "_Tool.mp3"));
        }),
        act::delay(2), act::call([this, pour] {
            pour->stop();
            hintHelper->parti_main(playAreaPoint(kBowlBurst.x, kBowlBurst.y), 0);
            stopLoopSound();
        }),
        act::rotateTo(0.3f, 0), act::moveTo(0.3f, held.home()), act::hide()));
    retireIcon(ingredientIcons[size_t(k)], 3.2f, 0.2f);
    if (k == 4) pasteFirstFill->run(act::sequence(act::delay(0.7f), act::fadeIn(2)));

    held.letGo();
    // The next ingredient is in place when touches come back.
    toolComeEffectHaldi(k + 1, 3.7f);
}

void HaldiScreen::tool_completedHaldi_last() {
    if (held.tool() != kIngredients) return;
    const Ingredient& spoon = ingredient(kIngredients);
    setToucheOff(kStepGate);

    held.image()->run(act::sequence(
        act::moveTo(0.3f, designed(spoon.pourPoint)), act::hide(),
        act::call([this] { loopSound = playEffectLooped(numbered("HG_", kIngredients, "_Tool.mp3")); }),
        act::delay(1.6f), act::call([this] {
            hintHelper->parti_main(playAreaPoint(kBowlBurst.x, kBowlBurst.y), 0);
            stopLoopSound();
        }),
        act::show(), act::moveTo(0.3f, held.home()), act::hide()));

    auto stirStroke = [] {
        return act::sequence(act::moveTo(0.2f, designed({120, 230})), act::moveTo(0.4f, designed({200, 230})),
                             act::moveTo(0.2f, designed({160, 230})));
    };
    spoonInBowl->run(act::sequence(act::delay(0.3f), act::show(), stirStroke(), stirStroke(), act::hide()));
    pasteStirred->run(act::sequence(act::delay(0.3f), act::fadeIn(1.6f)));
    retireIcon(ingredientIcons[size_t(kIngredients)], 2.2f, 0.2f);

    held.letGo();
    // The table scene goes at once; the ceremony's tools follow.
    preparationLayer->run(act::sequence(act::delay(2.9f), act::call([this] { preparationLayer->setScale(0); })));
    toolComeEffect(1, 3);
}
