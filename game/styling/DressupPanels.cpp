#include "game/styling/DressupPanels.h"

using namespace engine;

namespace {
std::string brideButton(int c) { return "DUS_Main_panel_" + std::to_string(c) + ".png"; }
std::string brideThumb(int c, int i) { return "MUS_SP_" + std::to_string(c) + "_" + std::to_string(i) + ".png"; }
std::string groomButton(int c) { return "GDUS_Main_panel_" + std::to_string(c) + ".png"; }
// The turban thumbnails are the turbans themselves.
std::string groomThumb(int c, int i) {
    return (c == 1 ? "GDUS_SP_" : "GDUS_Item_") + std::to_string(c) + "_" + std::to_string(i) + ".png";
}
float groomThumbScale(int c) { return c == 2 ? 0.8f : 1.0f; }

// What both screens share: the flipped panels at the two edges and the item lists.
PanelSpec dressupBase() {
    PanelSpec p;
    p.layout = PanelLayout::Side;
    p.categoryPanel = "DUS_Panel.png";
    p.categoryPanelFlipX = true;
    p.categoryPanelPoint = {-50, 568};
    p.categoryPanelAnchor = {0, 0.5f};
    p.categoryDirection = ListDirection::Vertical;
    p.categoryListSize = {150, 591};
    p.itemPanel = "DUS_Panel.png";
    p.itemPanelFlipX = true;
    p.itemPanelPoint = {580, 568};
    p.itemDirection = ListDirection::Vertical;
    p.itemListSize = {150, 591};
    p.itemListAt = {130, 176};
    p.itemMargin = 50;
    p.itemPadding = {0, 0, 10, 0};
    p.thumbnailCell = CellKind::FixedImageHeight;
    p.thumbnailCellSize = 150;
    p.badgeHeightFraction = 0.2f;
    p.categoryIntro = true;
    return p;
}

PanelSpec bride() {
    PanelSpec p = dressupBase();
    p.categories = 11;
    p.categoryListAt = {130, 176};
    p.categoryMargin = 20;
    p.categoryPadding = {0, 10, 0, 0};
    p.categoryPicture = brideButton;
    p.categoryCell = CellKind::FixedImageHeight;
    p.categoryCellSize = 150;
    p.thumbnail = brideThumb;
    p.badgeOnCell = true;
    return p;
}

PanelSpec groom() {
    PanelSpec p = dressupBase();
    p.categories = 2;
    p.categoryListAt = {150, 176};
    p.categoryMargin = 10;
    p.categoryPadding = {0, 10, 0, 0};
    p.categoryPicture = groomButton;
    p.thumbnail = groomThumb;
    p.thumbnailScale = groomThumbScale;
    p.badgeOnCell = false;
    p.categoryGateBefore = 0.5f;
    return p;
}
}  // namespace

const PanelSpec& brideDressupPanel() {
    static const PanelSpec spec = bride();
    return spec;
}

const PanelSpec& groomDressupPanel() {
    static const PanelSpec spec = groom();
    return spec;
}
