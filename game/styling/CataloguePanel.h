// The catalogue panel of the styling screens: category buttons, and for every
// category a list of ten thumbnails. Side layout: categories and the current
// item list on screen together. Drawer layout: opening a category slides the
// category list away and shows its items with a close button.
//
// A screen describes its panel as data (PanelSpec) and derives from
// CatalogueScreen, which supplies createPanel, mainPanelAction, subPanelAction,
// changeMainScrool, uiCloseButtonAction and the reward unlock; the screen writes
// changeItems. All thumbnails are built once; switching a category only changes
// which list is at scale 1.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "game/kit/LevelFrame.h"

enum class PanelLayout { Side, Drawer };

// How a list item wraps its picture.
enum class CellKind {
    None,             // the picture itself is the item
    ImageWidthFixed,  // a cell (picture width, cellSize), picture at its centre
    FixedImageHeight, // a cell (cellSize, picture height), picture at (cellSize / 2, height / 2)
};

// A panel sprite, at a design point in the panel layer.
struct PanelSprite {
    std::string picture;
    bool flipX = false;
    engine::Vec2 point{};
    engine::Vec2 anchor{0.5f, 0.5f};
};

// A list on its holding sprite (x < 0 means half the sprite's width) and how it wraps its pictures.
struct ListSpec {
    engine::ListDirection direction = engine::ListDirection::Vertical;
    engine::Size size{};
    engine::Vec2 at{};
    float margin = 0;
    engine::Padding padding{};
    CellKind cell = CellKind::None;
    float cellSize = 0;
};

struct PanelSpec {
    PanelLayout layout = PanelLayout::Side;
    int categories = 0;

    // The category list is a child of the category panel sprite.
    PanelSprite categoryPanel;
    ListSpec categoryList{engine::ListDirection::Horizontal};
    std::string (*categoryPicture)(int category) = nullptr;

    // Item panel sprite (side layout; the drawer puts its lists on the category panel).
    PanelSprite itemPanel;

    // Item lists, one a category; one category may sit at another y.
    ListSpec itemList;
    int itemListOtherCategory = 0;
    float itemListOtherY = 0;
    std::string (*thumbnail)(int category, int item) = nullptr;
    float (*thumbnailScale)(int category) = nullptr;  // null: 1
    // The lock badge sits on the cell (else on the thumbnail) at this fraction of its height.
    bool badgeOnCell = false;
    float badgeHeightFraction = 0.2f;

    // Side layout: the category list's slide-in before the first changeMainScrool.
    bool categoryIntro = false;
    // Touch gates of a category tap: before it (mainPanelAction) or inside changeMainScrool.
    float categoryGateBefore = 0;
    float categoryGateInScroll = 0;

    // Drawer layout.
    bool tickOnCell = false;
    engine::Vec2 closePoint;  // a design point of the play area
    float categoryHomeY = 0;
};

// What every drawer catalogue shares: the bottom panel, horizontal lists, badges at 0.3.
PanelSpec drawerPanelSpec();

class CatalogueScreen : public LevelFrame {
public:
    CatalogueScreen(const FrameLayout& frame, const PanelSpec& panel);

    void createPanel();
    void mainPanelAction(engine::Widget* sender, engine::TouchEvent type);
    void subPanelAction(engine::Widget* sender, engine::TouchEvent type);
    void changeMainScrool(int category);
    void uiCloseButtonAction(engine::Widget* sender, engine::TouchEvent type);
    // Applies item `item` of the current category: the screen's own step.
    virtual void changeItems(int item) = 0;
    void checkIsLevelComplete() override;

    // Sets the done flag of a category (drawer layout: its tick grows to 0.5).
    void markDone(int category);
    bool allDone() const;
    bool isLocked(int category, int item) const;

    int currentCategory = 1;
    int categoryCount = 0;
    std::vector<bool> doneFlags;
    engine::Layer* panelLayer = nullptr;
    engine::Sprite* categoryPanelSprite = nullptr;
    engine::Sprite* itemPanelSprite = nullptr;
    engine::ScrollList* categoryList = nullptr;
    std::vector<engine::ScrollList*> itemLists;          // 1..N
    std::vector<engine::ImageWidget*> categoryButtons;   // 1..N
    std::vector<engine::Node*> categoryItems;            // 1..N: the category list's items (cell or button)
    std::vector<engine::Sprite*> doneTicks;              // 1..N, drawer layout
    engine::Button* closeButton = nullptr;

    const PanelSpec& panel() const { return panel_; }

protected:
    void unlockOfferedItems() override;
    // The node that carries item i's lock badge in category c.
    engine::Node* badgeHolder(int category, int item) const;

private:
    void buildSide();
    void buildDrawer();
    void buildCategoryList(engine::Sprite* holder);
    void buildItemList(int category, engine::Sprite* holder);
    void changeMainScroolSide(int category);
    void changeMainScroolDrawer(int category);

    const PanelSpec& panel_;
    int rewardCategory_ = 0;  // the category whose locked item asked for the reward
};
