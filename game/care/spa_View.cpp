// The facial spa's scene, its pages of tools and what a touch picks.
#include "game/care/spa_View.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"

using namespace engine;

helper_class* help_spa = nullptr;

namespace {

struct ToolSpot {
    int page;
    Vec2 icon;     // on its page layer
    bool parked;   // its held tool rests off-screen
    Vec2 home;     // otherwise here, on the same page layer
};

// Tools 1..12 (index 0 unused).
const ToolSpot kToolSpots[spa_View::kTools + 1] = {
    {},
    {0, {154, 91}, false, {153, 123}},  // face mask 1
    {0, {471, 81}, true, {}},           // shower 1
    {1, {205, 99}, true, {}},           // tweezers
    {1, {468, 159}, true, {}},          // dryer
    {2, {170, 127}, false, {219, 147}}, // face mask 2
    {2, {471, 81}, true, {}},           // shower 2
    {3, {170, 127}, false, {219, 147}}, // face mask 3
    {3, {471, 81}, true, {}},           // shower 3
    {4, {177, 112}, false, {176, 121}}, // drop wiper
    {4, {450, 124}, true, {}},          // cucumber step (its held tool is the second slice)
    {5, {188, 110}, true, {}},          // hair band
    {5, {461, 107}, true, {}},          // eye-pad step (its held tool is the second pad)
};

// Where the mask has to reach, over the face.
const Vec2 kSensorPoints[spa_View::kSensors] = {
    {266, 472}, {227, 504}, {204, 547}, {190, 589}, {239, 587}, {264, 547}, {288, 591}, {181, 733}, {211, 769},
    {252, 737}, {254, 795}, {294, 765}, {302, 815}, {354, 807}, {343, 758}, {305, 716}, {324, 664}, {401, 753},
    {420, 798}, {454, 754}, {383, 576}, {444, 582}, {425, 530}, {398, 488}, {360, 456},
};

// How each page starts: its two tools, the held tool that lights up with
// them, whether a mask is laid on it (a fresh snapshot), and its extra items.
struct PageSetup {
    int first, second;
    int heldLit;  // 0: none
    bool mask;
    bool slices, pads;
};
const PageSetup kPageSetups[6] = {
    {1, 2, 1, true, false, false},  {3, 4, 3, false, false, false}, {5, 6, 5, true, false, false},
    {7, 8, 7, true, false, false},  {9, 10, 0, false, true, false}, {11, 12, 0, false, false, true},
};

// The mask each mask tool lays.
const char* maskPicture(int tool) {
    switch (tool) {
    case 5: return "mask_2.png";
    case 7: return "mask_3.png";
    default: return "mask_1.png";
    }
}

ParticleEmitter* addEmitter(Node* parent, const char* file, Vec2 at, float scale, int z, float globalZ, bool running) {
    auto* e = parent->addChild(make<ParticleEmitter>(file), z);
    e->setPosition(at);
    e->setScale(scale);
    e->setGlobalZ(globalZ);
    if (!running) e->stop();
    return e;
}

Sprite* addSprite(Node* parent, const std::string& file, Vec2 at, float scale, int z = 0) {
    auto* s = parent->addChild(make<Sprite>(file), z);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

}  // namespace

spa_View::spa_View() : LevelFrame(frameLayoutFor("spa_View")) {}

spa_View::~spa_View() {
    if (help_spa && help_spa->parent() == this) help_spa = nullptr;
}

RefPtr<Scene> spa_View::createScene() { return makeScreenScene<spa_View>(); }

bool spa_View::init() {
    if (!initFrame()) return false;
    backgroundShine = addEmitter(this, "bgshine.plist", viewPoint(320, 568), meanDesignScale(), 0, 0, true);
    createFace();
    createSensors();
    createPanel();
    createEffects();
    createEyeItems();
    canvas = addEraseCanvas(*playLayer);
    finaleEmitter = addEmitter(playLayer, "full_clean.plist", {320, 568}, meanDesignScale(), 500, 0, false);
    addSpaMenu();
    createClock();
    addMore();
    addNext();
    addBanner();

    help_spa = addChild(make<helper_class>());
    help_spa->setGlobalZ(1000);
    help_spa->Hint_main();

    resetSliceTargets();
    resetPadTargets();
    heldTools[10]->setOpacity(254);
    sliceImage->setOpacity(254);
    pageIndex = 0;
    layer_opacity();
    currentTool = 0;
    touchListener->enabled = true;
    return true;
}

// ---- creation --------------------------------------------------------------------------

void spa_View::createFace() {
    const float s = designScaleX();
    playLayer = addChild(make<Layer>());
    playLayer->setContentSize({640, 1136});
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);

    // Far above the view: only its picture, colour and scale are used, by the stamps.
    brushDot = addSprite(playLayer, "DOT.png", {100, 100000}, 0.85f * meanDesignScale(), -500);
    // Each stamp wipes its whole square out of the snapshot.
    brushDot->setBlend({gl_factor::Zero, gl_factor::OneMinusDstAlpha});
    panelBackground = addSprite(playLayer, "MUS_Panel1.png", {320, 20}, s);
    panelBackground->setGlobalZ(20);
    eyeWhites = addSprite(playLayer, "Spa_White_part.png", {325, 649}, s);
    eyeballs = addSprite(playLayer, "Spa_Eye_Ball.png", {324, 653}, s);
    body = addSprite(playLayer, "MUS_body.png", {321, 198}, s);
    face = addSprite(playLayer, "Spa_Face.png", {324, 663}, s);
    lips = addSprite(playLayer, "Spa_Lips.png", {330, 517}, s, 40);
    leftBrow = addSprite(playLayer, "brow_left.png", {238, 707}, s, 2);
    rightBrow = addSprite(playLayer, "brow_right.png", {411, 707}, s, 2);
    frontHair = addSprite(playLayer, "spa_hair_1.png", {327, 837}, 1.0f, 40);
}

void spa_View::createSensors() {
    for (int i = 0; i < kSensors; ++i) {
        Sprite* sensor = addSprite(playLayer, "use_tool_10.png", kSensorPoints[i], 0.4f);
        sensor->setVisible(false);
        sensor->setTag(1);
        sensor->setGlobalZ(500);
        sensors[size_t(i)] = sensor;
    }
}

void spa_View::createPanel() {
    const float s = designScaleX();
    panelStrip = addChild(make<Layer>());
    panelStrip->setPosition(GameLayerPositionX, GameLayerPositionY);
    for (int k = 0; k < kPages; ++k) {
        Layer* page = panelStrip->addChild(make<Layer>());
        page->setPosition(768.0f * float(k), 0);
        page->setScale(designScaleX(), designScaleY());
        page->setGlobalZ(30);
        pageLayers[size_t(k)] = page;
    }
    for (int t = 1; t <= kTools; ++t) {
        const ToolSpot& spot = kToolSpots[t];
        Layer* page = pageLayers[size_t(spot.page)];
        Sprite* icon = addSprite(page, "Spa_penal_tool_1_" + std::to_string(t) + ".png", spot.icon, s);
        icon->setGlobalZ(250);
        icon->setOpacity(t <= 2 ? 255 : 254);
        toolIcons[size_t(t)] = icon;

        heldToolHomes[size_t(t)] = spot.parked ? parkingPoint() : spot.home;
        Sprite* held = addSprite(page, "use_tool_" + std::to_string(t) + ".png", heldToolHomes[size_t(t)], s);
        held->setGlobalZ(275);
        heldTools[size_t(t)] = held;
    }
    for (int t : {2, 6, 8}) heldTools[size_t(t)]->setAnchor({0.7f, 0.9f});
    heldTools[11]->setAnchor({0.5f, 0});

    // The hair band takes hold wherever it touches the front hair.
    hairBandArea = addSprite(pageLayers[5], "Spa_cucumber_panel.png", {325, 824}, 5);
    hairBandArea->setVisible(false);
}

void spa_View::createEffects() {
    const float s = designScaleX(), m = meanDesignScale();
    mask = addSprite(playLayer, "mask_1.png", {323, 620}, m, 30);
    mask->setOpacity(0);
    dirt1 = addSprite(playLayer, "Dirt_1.png", {323, 620}, s);
    dirt2 = addSprite(playLayer, "Dirt_2.png", {325, 595}, s);
    sparkle = addEmitter(playLayer, "sparkel1.plist", mask->position(), m, 100, 500, false);
    showerSpray = addEmitter(playLayer, "showerParticle.plist", parkingPoint(), 1.0f, 0, 401, true);
    lather = addEmitter(playLayer, "soapBubbles.plist", parkingPoint(), 1.0f, 0, 401, true);
    steam = addEmitter(playLayer, "steamWave.plist", parkingPoint(), 1.0f, 49, 0, true);
    reachProbe = addSprite(playLayer, "Next.png", parkingPoint(), 0.8f * m, -1000);
    reachProbe->setVisible(false);
    pluckedHair = addSprite(playLayer, "right_hair_1.png", parkingPoint(), m, 300);
    // Over the background and the face, beneath the masks and every tool: the
    // wet face the dryer and the wiper work on.
    waterDrops = addSprite(playLayer, "Water_Drops.png", {323, 631}, m);
}

// The cucumber slices (page layer 4) and the eye pads (page layer 5), with the
// first held image of each pair (the second is that page's held tool).
void spa_View::createEyeItems() {
    const float m = meanDesignScale();
    const Vec2 slicePoints[2] = {{410, 135}, {496, 135}}, padPoints[2] = {{421, 126}, {500, 126}};
    for (int k = 0; k < 2; ++k) {
        sliceIcons[size_t(k)] = addSprite(pageLayers[4], "Spa_cucumber_panel.png", slicePoints[k], m);
        sliceIcons[size_t(k)]->setGlobalZ(250);
    }
    sliceImage = addSprite(pageLayers[4], "use_tool_10_1.png", parkingPoint(), m);
    sliceImage->setGlobalZ(250);
    for (int k = 0; k < 2; ++k) {
        padIcons[size_t(k)] = addSprite(pageLayers[5], "Spa_Eye_panel_Tool.png", padPoints[k], m);
        padIcons[size_t(k)]->setGlobalZ(250);
    }
    padImage = addSprite(pageLayers[5], "use_tool_12_1.png", parkingPoint(), m);
    padImage->setGlobalZ(250);
}

void spa_View::addSpaMenu() {
    menuButton = addSprite(this, "Menu.png", topRowPoint(55, 980), 1.0f);
    menuButton->setScale(designScaleX(), designScaleY());
}

void spa_View::createClock() {
    clockOverlay = playLayer->addChild(make<ColorLayer>(Color4{0, 0, 0, 150}), 500);
    clockOverlay->setPositionIsCorner(false);
    clockOverlay->setPosition(10000, 10000);
    clockOverlay->setScale(0);
    clockOverlay->setGlobalZ(500);
    clockOverlay->setTag(0);

    Size area = clockOverlay->contentSize();
    clockFace = addSprite(clockOverlay, "Clock.png", {area.width / 2, area.height / 2}, designScaleX(), 500);
    clockFace->setScale(designScaleX(), designScaleY());
    auto hand = [this](const char* file, Vec2 anchor) {
        Sprite* h = addSprite(clockFace, file, {112, 117}, 1.0f, 500);
        h->setAnchor(anchor);
        h->setGlobalZ(500);
        return h;
    };
    clockFace->setGlobalZ(500);
    hourHand = hand("Clock_Small.png", {0.5f, 0});
    minuteHand = hand("Clock_Big.png", {0.5f, 0});
    secondHand = hand("Clock_Second.png", {0.5f, 0.3f});
    clockCap = hand("Clock_Round.png", {0.5f, 0.5f});
}

// ---- pages -------------------------------------------------------------------------------

void spa_View::layer_opacity() {
    for (Sprite* sensor : sensors) {
        sensor->setTag(1);
        sensor->setOpacity(255);
    }
    for (Sprite* s : {sliceImage, heldTools[7], heldTools[1], heldTools[3], heldTools[5]}) s->setOpacity(254);
    mask->setOpacity(0);
    for (Sprite* s : {sliceIcons[0], sliceIcons[1], padIcons[0], padIcons[1]}) s->setVisible(false);
    heldTools[10]->stopAllActions();
    sliceImage->stopAllActions();

    const PageSetup& page = kPageSetups[pageIndex];
    if (!page.mask) canvas->clear();
    toolIcons[size_t(page.first)]->setOpacity(255);
    toolIcons[size_t(page.second)]->setOpacity(255);
    if (page.heldLit) {
        heldTools[size_t(page.heldLit)]->setOpacity(255);
        sensorCount = 0;
    }
    if (page.mask) {
        resetTexture();
        mask->setOpacity(255);
    }
    for (Sprite* s : sliceIcons) s->setVisible(page.slices);
    for (Sprite* s : padIcons) s->setVisible(page.pads);
}

void spa_View::resetView() {
    sliceCount = 0;
    padCount = 0;
    resetSliceTargets();
    resetPadTargets();
    // The face is wet again for the next drying tool; once the wiper, the
    // last of them, has dried it, it stays dry to the end.
    if (!doneFlags[9]) {
        waterDrops->setOpacity(255);
        waterDrops->setTag(0);
    }
    for (Sprite* s : {padImage, heldTools[12], heldTools[10], heldTools[3], sliceImage}) s->setPosition(parkingPoint());
    for (Sprite* s : {heldTools[10], sliceImage}) {
        s->setTag(100);
        s->setOpacity(255);
    }
    mask->setOpacity(255);
    mask->setTag(100);
}

void spa_View::resetTexture() {
    // The canvas (over the mask) shows the face as it is; wherever a stamp
    // wipes the snapshot away, the mask beneath shows.
    snapshotInto(*canvas, *playLayer, {face, dirt1, dirt2, leftBrow, rightBrow});
}

void spa_View::resetSliceTargets() { sliceTargets = {Vec2{236, 638}, Vec2{420, 642}}; }

void spa_View::resetPadTargets() { padTargets = {Vec2{233, 648}, Vec2{417, 649}}; }

// ---- touch gate ----------------------------------------------------------------------------

void spa_View::setTouche(float) { touchListener->enabled = true; }

void spa_View::setToucheOff(float delay) {
    touchListener->enabled = false;
    unschedule("setTouche");
    scheduleOnce("setTouche", delay, [this] { setTouche(0); });
}

// ---- touch began: the buttons, then a tool ---------------------------------------------------

Vec2 spa_View::touchIn(const Node* n, Vec2 p) const { return n->parent()->toNodeSpace(toWorldSpace(p)); }

bool spa_View::frameTouchBegan(Vec2 p) {
    const float m = meanDesignScale();
    if (menuButton->boundingBox().contains(p)) {
        if (help_spa) help_spa->Tap_sound();
        menuButton->run(act::sequence(act::scaleTo(0.2f, 0.9f * m), act::scaleTo(0.2f, m)));
        nextCode = -1;
        goToLevel(0);
        return true;
    }
    if (nextButton->visible() && nextButton->boundingBox().contains(p)) {
        if (help_spa) help_spa->Tap_sound();
        nextButton->stopAllActions();
        nextButton->setScale(1.0f);
        nextButton->run(act::sequence(act::scaleTo(0.2f, 0.5f * m), act::scaleTo(0.2f, 0.6f * m)));
        nextCode = 2;
        goToLevel(0);
        return true;
    }
    return LevelFrame::frameTouchBegan(p);  // More
}

void spa_View::onTouchBegan(Vec2 p) {
    // The stroke starts where the finger lands, so its first move stamps only
    // the finger's own way.
    stroke.start(playLayer->toNodeSpace(toWorldSpace(p)));

    const struct { Sprite* icon; int id; Sprite* image; } items[] = {
        {sliceIcons[0], kSlice1, sliceImage},
        {sliceIcons[1], kSlice2, heldTools[10]},
        {padIcons[0], kPad1, padImage},
        {padIcons[1], kPad2, heldTools[12]},
    };
    for (const auto& item : items) {
        if (!item.icon->visible() || item.icon->opacity() != 255 || !item.icon->boundingBox().contains(touchIn(item.icon, p)))
            continue;
        if (help_spa) help_spa->Tap_sound();
        currentTool = item.id;
        item.icon->setVisible(false);
        item.image->setPosition(touchIn(item.image, p));
        return;
    }

    // The resting second and third mask bowls lie over their icons.
    for (int t : {5, 7}) {
        Sprite* bowl = heldTools[size_t(t)];
        if (!bowl->boundingBox().contains(touchIn(bowl, p)) || panelStrip->isRunningActions() || bowl->opacity() != 255)
            continue;
        if (help_spa) help_spa->Tap_sound();
        mask->setPicture(maskPicture(t));
        currentTool = t;
        return;
    }

    for (int t = 1; t <= kTools; ++t) {
        Sprite* icon = toolIcons[size_t(t)];
        if (!icon->boundingBox().contains(touchIn(icon, p)) || icon->isRunningActions() || icon->opacity() != 255)
            continue;
        currentTool = t;
        if (help_spa) help_spa->Tap_sound();
        sparkle->setPosition(mask->position());
        switch (t) {
        // Every mask tool shows its own mask, whichever way it was picked.
        case 1:
        case 5:
        case 7: mask->setPicture(maskPicture(t)); break;
        case 2:
        case 6:
        case 8: playEffectLooped("Shower.mp3"); break;
        case 4: playEffectLooped("HAIR DRYER.mp3"); break;
        default: break;
        }
    }
}
