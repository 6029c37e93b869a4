/*
 * Shows two mirrored copies of a limb and applies each catalogue choice to both. The
 * DecorationSpec lists the parts to place on a limb, and a part's tag ties it to a category:
 * changeItems finds the piece by that tag, then tints it or swaps its picture. Each choice also
 * marks its category done, and the completion pop-up is shown once all are.
 */
#include "game/styling/DecorationScreen.h"

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/kit/Sounds.h"

using namespace engine;

// Indexed directly by item number: items 1 to 10 use entries 1 to 10, so item 3 gives (66, 194,
// 230) and entry 0 only fills the gap.
const std::array<Color3, 11>& nailColourTable() {
    static const std::array<Color3, 11> colours = {{{0, 0, 0},
                                                    {169, 80, 209},
                                                    {180, 44, 127},
                                                    {66, 194, 230},
                                                    {152, 44, 44},
                                                    {253, 212, 45},
                                                    {45, 137, 118},
                                                    {253, 71, 135},
                                                    {220, 163, 82},
                                                    {131, 224, 206},
                                                    {201, 41, 41}}};
    return colours;
}

DecorationScreen::DecorationScreen(const FrameLayout& frame, const PanelSpec& panel, const DecorationSpec& decoration)
    : CatalogueScreen(frame, panel), decoration_(decoration) {}

bool DecorationScreen::init() {
    if (!initFrame()) return false;
    createPlayArea();
    createPanel();
    addMenu();
    // The emitters take a single scale, so the two axes are averaged: 1.2 and 1.0 give 1.1.
    float mean = (designScaleX() + designScaleY()) / 2;
    for (auto*& e : starEmitters) e = addParkedEmitter(this, "color_star_particle.plist", 500, mean);
    addMore();
    addNext();
    addBanner();
    return true;
}

Sprite* DecorationScreen::addLimb() {
    auto* limb = playLayer->addChild(make<Sprite>(decoration_.limbPicture));
    limb->setScale(designScaleX(), designScaleY());
    Size s = limb->contentSize();
    // Parts are children placed in the limb's unscaled units, so they follow its scale, rotation
    // and mirroring. An empty picture name means the current henna picture, and a tag of -1 leaves
    // the part untagged.
    for (const auto& part : decoration_.parts) {
        auto* p = limb->addChild(make<Sprite>(part.picture.empty() ? decoration_.hennaPicture() : part.picture), part.z);
        p->setPosition(part.centred ? Vec2{s.width / 2, s.height / 2} : part.at);
        p->setRotation(part.rotation);
        if (part.tag != -1) p->setTag(part.tag);
        if (part.nailColour) p->setColor(nailColours[1]);
    }
    return limb;
}

void DecorationScreen::createPlayArea() {
    // Must be filled before addLimb, which paints nail parts with colour 1.
    nailColours = nailColourTable();
    burstPoints = decoration_.burstPoints;
    playLayer = addChild(make<Layer>());
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    if (decoration_.backPicture) {
        auto* back = playLayer->addChild(make<Sprite>(decoration_.backPicture));
        back->setScale(designScaleX(), designScaleY());
        back->setPosition(decoration_.backPoint.x * designScaleX(), decoration_.backPoint.y * designScaleY());
    }
    leftLimb = addLimb();
    leftLimb->setRotation(decoration_.leftRotation);
    leftLimb->setPosition(decoration_.leftPoint.x * designScaleX(), decoration_.leftPoint.y * designScaleY());
    rightLimb = addLimb();
    rightLimb->setScaleX(-designScaleX());  // mirrored
    rightLimb->setRotation(decoration_.rightRotation);
    rightLimb->setPosition(decoration_.rightPoint.x * designScaleX(), decoration_.rightPoint.y * designScaleY());
}

void DecorationScreen::changeItems(int n) {
    int c = currentCategory;
    // Closing a drawer leaves category 0, which has no piece to change.
    if (c < 1 || c > categoryCount) return;
    if (Engine::get().random().uniform(1, 2) == 1) Appri_Sound();
    markDone(c);
    for (Sprite* limb : {leftLimb, rightLimb}) {
        auto* piece = dynamic_cast<Sprite*>(limb->childByTag(c));
        // A limb without a piece for this category is left as it is, though the category already
        // counts as done.
        if (!piece) continue;
        // Nails keep their picture and change colour. For other categories, item 5 of category 2
        // loads itemPattern followed by "2_5.png".
        if (c == decoration_.nailCategory) piece->setColor(nailColours[size_t(n)]);
        else piece->setPicture(decoration_.itemPattern + std::to_string(c) + "_" + std::to_string(n) + ".png");
    }
    for (int k = 0; k < 2; ++k) {
        // Each category has two burst points, one for each emitter, and reset starts the burst
        // anew at its point.
        Vec2 p = burstPoints[size_t(c)][size_t(k)];
        starEmitters[k]->setPosition(playAreaPoint(p.x, p.y));
        starEmitters[k]->reset();
    }
    playEffectOnce("Item_Catch_Done.mp3");
    if (allDone()) displayCompletePopup();
}
