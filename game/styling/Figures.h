// The layered bride and groom, built from the styling selections that the
// make-up and dress-up levels write and every later screen reads.
#pragma once

#include <array>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

// Item numbers 1..10 chosen per category; a new launch starts from 1.
extern int s_hair, s_eye_ball, s_eye_lesh, s_eye_blush, s_blush, s_lips, s_earing, s_neclesh, s_bindiya, s_tika;
extern int s_dress;
extern int s_g_dress, s_g_safa;

// The bride's selections in category order 1..11 (index 0 unused).
std::array<int*, 12> brideSelections();

// The bride's sprites by category 1..11 (index 0 unused; 11 only on the full-length bride).
using BrideLayers = std::array<engine::Sprite*, 12>;
// The groom's: 1 dress, 2 turban.
using GroomLayers = std::array<engine::Sprite*, 3>;

// "MUS_Item_c_n.png" / "GDUS_Item_c_n.png".
std::string brideItemPicture(int category, int item);
std::string groomItemPicture(int category, int item);

// The face set, back to front, into `container`; with `withBody` the close-up's
// body goes between the eye ball and the face. `neckY` is the necklace's y.
void addFaceSet(engine::Node* container, BrideLayers& layers, float neckY, bool withBody);

// The close-up bride of the make-up screen, into the play layer.
void createCloseUpBride(engine::Node* playLayer, BrideLayers& layers);

struct FullBride {
    engine::Sprite* dress = nullptr;
    engine::Layer* head = nullptr;  // the face set at 29 %
};
// The full-length bride, into its figure layer: the dress, then the head layer.
FullBride createFullBride(engine::Node* figureLayer, BrideLayers& layers);

// The groom, into its figure layer: dress, then turban.
void createGroom(engine::Node* figureLayer, GroomLayers& layers);
