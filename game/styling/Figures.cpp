/*
 * Holds the styling choices as globals and builds the layered bride and groom from them. Each
 * builder adds sprites back to front to the node it is given and stores the ones that can change
 * in an array indexed by category, so a screen can later swap a picture without rebuilding the
 * figure. The close-up and the full-length bride share addFaceSet().
 */
#include "game/styling/Figures.h"

#include "game/app/GameApp.h"

using namespace engine;

int s_hair = 1, s_eye_ball = 1, s_eye_lesh = 1, s_eye_blush = 1, s_blush = 1, s_lips = 1, s_earing = 1,
    s_neclesh = 1, s_bindiya = 1, s_tika = 1;
int s_dress = 1;
int s_g_dress = 1, s_g_safa = 1;

// A pointer's index here is its category number, which is also the first number in the picture
// name: index 7 is &s_earing, so a value of 3 there gives "MUS_Item_7_3.png". Reordering the list
// would store choices under the wrong category.
std::array<int*, 12> brideSelections() {
    return {nullptr, &s_hair, &s_eye_ball, &s_eye_lesh, &s_eye_blush, &s_blush, &s_lips,
            &s_earing, &s_neclesh, &s_bindiya, &s_tika, &s_dress};
}

std::string brideItemPicture(int category, int item) {
    return "MUS_Item_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
}

std::string groomItemPicture(int category, int item) {
    return "GDUS_Item_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
}

namespace {
// x and y are design units; size and position take the same scale factors, so the pieces stay
// aligned with each other.
Sprite* addLayer(Node* container, const std::string& picture, float x, float y) {
    auto* s = container->addChild(make<Sprite>(picture));
    s->setScale(designScaleX(), designScaleY());
    s->setPosition(x * designScaleX(), y * designScaleY());
    return s;
}

Sprite* addCategory(Node* container, BrideLayers& layers, int category, float x, float y) {
    auto sel = brideSelections();
    layers[category] = addLayer(container, brideItemPicture(category, *sel[category]), x, y);
    return layers[category];
}
}  // namespace

// The order of the calls decides which piece covers which, so the category numbers do not run in
// sequence.
void addFaceSet(Node* c, BrideLayers& layers, float neckY, bool withBody) {
    addLayer(c, "MUS_Eye_White.png", 280, 684.5f);
    addCategory(c, layers, 2, 280, 685);
    if (withBody) addLayer(c, "MUS_body.png", 280, 238);
    addLayer(c, "MUS_Face.png", 280, 697.5f);
    addCategory(c, layers, 4, 279.5f, 696.5f);
    addCategory(c, layers, 5, 277, 590);
    addCategory(c, layers, 3, 280.5f, 695.5f);
    addCategory(c, layers, 6, 279.5f, 540);
    addCategory(c, layers, 8, 281.5f, neckY);
    addCategory(c, layers, 1, 306.5f, 556.5f);
    addCategory(c, layers, 7, 280, 537);
    addCategory(c, layers, 9, 279.5f, 713.5f);
    addCategory(c, layers, 10, 283.5f, 845);
    addLayer(c, "MUS_Nosering.png", 370, 614);
}

void createCloseUpBride(Node* playLayer, BrideLayers& layers) { addFaceSet(playLayer, layers, 303, true); }

FullBride createFullBride(Node* figureLayer, BrideLayers& layers) {
    FullBride bride;
    bride.dress = addLayer(figureLayer, brideItemPicture(11, s_dress), 347.999237f, 414.997528f);
    // addFaceSet() fills slots 1 to 10 only, so the dress is stored here.
    layers[11] = bride.dress;
    bride.head = figureLayer->addChild(make<Layer>());
    constexpr float kHeadScale = 0.29f;
    bride.head->setScale(kHeadScale);
    // The drift taken back keeps the head on the dress's neck on every shape.
    // In the figure layer's own units: not multiplied by the design scale.
    bride.head->setPosition(Vec2{-2.719742f, 254.620041f} - scaledLayerDrift(kHeadScale));
    addFaceSet(bride.head, layers, 308, false);
    return bride;
}

void createGroom(Node* figureLayer, GroomLayers& layers) {
    layers[1] = addLayer(figureLayer, groomItemPicture(1, s_g_dress), 325.999268f, 499.997314f);
    layers[2] = addLayer(figureLayer, groomItemPicture(2, s_g_safa), 322.999298f, 941.996399f);
}
