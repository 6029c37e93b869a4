/*
 * Builds the two catalogue descriptions that the bride and groom dress-up screens pass to
 * CatalogueScreen. dressupBase() fills in what both share, then bride() and groom() add their own
 * category count, category list and picture functions. The two accessors at the end build each
 * description once and hand out a reference to it.
 */
#include "game/styling/DressupPanels.h"

using namespace engine;

namespace {
std::string brideButton(int c) { return "DUS_Main_panel_" + std::to_string(c) + ".png"; }
std::string brideThumb(int c, int i) { return "MUS_SP_" + std::to_string(c) + "_" + std::to_string(i) + ".png"; }
std::string groomButton(int c) { return "GDUS_Main_panel_" + std::to_string(c) + ".png"; }
// The turban thumbnails are the turbans themselves.
std::string groomThumb(int c, int i) {
    // groomThumb(1, 4) gives "GDUS_SP_1_4.png", while groomThumb(2, 4) gives "GDUS_Item_2_4.png",
    // the same name groomItemPicture(2, 4) builds.
    return (c == 1 ? "GDUS_SP_" : "GDUS_Item_") + std::to_string(c) + "_" + std::to_string(i) + ".png";
}
float groomThumbScale(int c) { return c == 2 ? 0.8f : 1.0f; }

// What both screens share: the flipped panels at the two edges and the item lists.
PanelSpec dressupBase() {
    PanelSpec p;
    p.layout = PanelLayout::Side;
    p.categoryPanel = {.picture = "DUS_Panel.png", .flipX = true, .point = {-50, 568}, .anchor = {0, 0.5f}};
    p.itemPanel = {.picture = "DUS_Panel.png", .flipX = true, .point = {580, 568}};
    p.itemList = {.direction = ListDirection::Vertical, .size = {150, 591}, .at = {130, 176}, .margin = 50,
                  .padding = {0, 0, 10, 0}, .cell = CellKind::FixedImageHeight, .cellSize = 150};
    p.badgeHeightFraction = 0.2f;
    p.categoryIntro = true;
    return p;
}

PanelSpec bride() {
    PanelSpec p = dressupBase();
    // Matches the range check in DressupScreen::changeItems() and the last index of the 12-slot
    // bride arrays; change them together.
    p.categories = 11;
    p.categoryList = {.direction = ListDirection::Vertical, .size = {150, 591}, .at = {130, 176}, .margin = 20,
                      .padding = {0, 10, 0, 0}, .cell = CellKind::FixedImageHeight, .cellSize = 150};
    p.categoryPicture = brideButton;
    p.thumbnail = brideThumb;
    p.badgeOnCell = true;
    return p;
}

PanelSpec groom() {
    PanelSpec p = dressupBase();
    p.categories = 2;
    p.categoryList = {.direction = ListDirection::Vertical, .size = {150, 591}, .at = {150, 176}, .margin = 10,
                      .padding = {0, 10, 0, 0}};
    p.categoryPicture = groomButton;
    p.thumbnail = groomThumb;
    p.thumbnailScale = groomThumbScale;
    p.badgeOnCell = false;
    p.categoryGateBefore = 0.5f;
    return p;
}
}  // namespace

const PanelSpec& brideDressupPanel() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // each screen made later.
    static const PanelSpec spec = bride();
    return spec;
}

const PanelSpec& groomDressupPanel() {
    static const PanelSpec spec = groom();
    return spec;
}
