/*
 * Turns a PanelSpec into a working catalogue of category buttons and item lists, and keeps track
 * of what is open, locked and done. createPanel must run first, since it sizes the per-category
 * vectors that the other methods index. A category tap goes through mainPanelAction to
 * changeMainScrool, which swaps the visible list; an item tap goes through subPanelAction either
 * to the reward request or to the screen's changeItems. currentCategory links the two paths, and
 * closing the drawer sets it to 0. Locks have no flag of their own: an item is locked as long as
 * its badge node exists.
 */
#include "game/styling/CataloguePanel.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "engine/ui/plain_widget.h"
#include "game/app/GameApp.h"
#include "game/kit/ItemLists.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
// Shared by the lock badges on items and the done ticks on category buttons. They hang in
// different lists, so a lookup for one does not meet the other.
constexpr int kBadgeTag = 101;

RefPtr<ScrollList> makeList(const ListSpec& spec) {
    auto list = makeItemList(spec.direction, spec.size, spec.margin, spec.padding);
    // With this anchor, a list's position names the middle of its bottom edge.
    list->setAnchor({0.5f, 0.0f});
    return list;
}

// Wraps a picture in a cell of the given kind; returns what the list holds.
RefPtr<Node> wrap(RefPtr<ImageWidget> image, CellKind kind, float cellSize) {
    // The bounding box takes in the image's scale, so buildItemList must scale a thumbnail before
    // wrapping it: a 200 high picture at 0.5 counts as 100.
    Size s = image->boundingBox().size;
    if (kind == CellKind::None) return image;
    // With a 120 x 90 picture and cellSize 150, ImageWidthFixed gives a 120 x 150 cell with the
    // picture at (60, 45); the other kind gives a 150 x 90 cell with it at (75, 45).
    Size cell = kind == CellKind::ImageWidthFixed ? Size{s.width, cellSize} : Size{cellSize, s.height};
    auto holder = make<PlainWidget>(cell);
    float x = kind == CellKind::ImageWidthFixed ? s.width / 2 : cellSize / 2;
    image->setPosition(x, s.height / 2);
    holder->addChild(image);
    return holder;
}

// A negative x stands for the holder's middle, in the holder's own unscaled units: -1 on a sprite
// 600 wide gives 300.
Vec2 localPoint(Vec2 at, const Sprite* holder) {
    return {at.x < 0 ? holder->contentSize().width / 2 : at.x, at.y};
}

Sprite* addPanelSprite(Node* parent, const PanelSprite& spec) {
    auto* s = parent->addChild(make<Sprite>(spec.picture));
    s->setFlipX(spec.flipX);
    s->setScale(designScaleX(), designScaleY());
    s->setAnchor(spec.anchor);
    s->setPosition(designed(spec.point));
    return s;
}
}  // namespace

// A starting point, not a finished spec: the category count is still 0 and both picture functions
// are null, so a screen must fill these in before createPanel.
PanelSpec drawerPanelSpec() {
    PanelSpec p;
    p.layout = PanelLayout::Drawer;
    p.categoryPanel.picture = "MUS_Panel1.png";
    p.categoryPanel.point = {320, 15};
    p.categoryList.direction = ListDirection::Horizontal;
    p.categoryList.at.x = -1;
    p.itemList.direction = ListDirection::Horizontal;
    p.itemList.at.x = -1;
    p.itemList.margin = 50;
    p.badgeHeightFraction = 0.3f;
    return p;
}

// The panel is kept by reference, so the caller's spec must outlive the screen; a temporary would
// leave panel_ dangling.
CatalogueScreen::CatalogueScreen(const FrameLayout& frame, const PanelSpec& panel)
    : LevelFrame(frame), panel_(panel) {}

// ---- building ----------------------------------------------------------------------------

void CatalogueScreen::createPanel() {
    currentCategory = 1;
    categoryCount = panel_.categories;
    // Categories count from 1, so each vector gets one slot more and slot 0 stays unused: 5
    // categories take 6 slots.
    doneFlags.assign(categoryCount + 1, false);
    itemLists.assign(categoryCount + 1, nullptr);
    categoryButtons.assign(categoryCount + 1, nullptr);
    categoryItems.assign(categoryCount + 1, nullptr);
    doneTicks.assign(categoryCount + 1, nullptr);

    panelLayer = addChild(make<Layer>());
    panelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    if (panel_.layout == PanelLayout::Side) buildSide();
    else buildDrawer();
}

void CatalogueScreen::buildCategoryList(Sprite* holder) {
    categoryList = holder->addChild(makeList(panel_.categoryList));
    categoryList->setPosition(localPoint(panel_.categoryList.at, holder));
    for (int c = 1; c <= categoryCount; ++c) {
        auto button = make<ImageWidget>(panel_.categoryPicture(c));
        button->setTouchEnabled(true);
        button->setTouchHandler([this](Widget* w, TouchEvent t) { mainPanelAction(w, t); });
        button->setTag(c);
        categoryButtons[c] = button.get();
        Node* item = categoryList->addItem(wrap(button, panel_.categoryList.cell, panel_.categoryList.cellSize));
        categoryItems[c] = item;
        // The side layout leaves its doneTicks slots null, which markDone tests for. A drawer tick
        // starts at scale 0, unseen until its category is done.
        if (panel_.layout == PanelLayout::Drawer) {
            Node* tickHolder = panel_.tickOnCell ? item : static_cast<Node*>(button.get());
            auto* tick = tickHolder->addChild(make<Sprite>("FS_Right.png"), 0, kBadgeTag);
            tick->setScale(0);
            tick->setPosition(80, 0.35f * button->contentSize().height);
            doneTicks[c] = tick;
        }
    }
}

void CatalogueScreen::buildItemList(int c, Sprite* holder) {
    auto* items = holder->addChild(makeList(panel_.itemList));
    Vec2 at = localPoint(panel_.itemList.at, holder);
    // The default of 0 matches no category, so every list then keeps the common y.
    if (panel_.itemListOtherCategory == c) at.y = panel_.itemListOtherY;
    items->setPosition(at);
    items->setScale(0);
    itemLists[c] = items;
    for (int i = 1; i <= 10; ++i) {
        auto thumb = make<ImageWidget>(panel_.thumbnail(c, i));
        thumb->setTouchEnabled(true);
        thumb->setTouchHandler([this](Widget* w, TouchEvent t) { subPanelAction(w, t); });
        thumb->setTag(i);
        if (panel_.thumbnailScale) thumb->setScale(panel_.thumbnailScale(c));
        Widget* raw = thumb.get();
        Node* item = items->addItem(wrap(thumb, panel_.itemList.cell, panel_.itemList.cellSize));
        // Items 2, 4, 6, 8 and 10 start locked.
        if (i % 2 == 0) {
            Node* holderNode = panel_.badgeOnCell ? item : static_cast<Node*>(raw);
            // The badge is placed in its holder's unscaled units: at a fraction of 0.3, a holder
            // 200 high carries it at y 60.
            Size hs = holderNode->contentSize();
            auto* badge = holderNode->addChild(make<Sprite>("RS_Get_Free.png"), 0, kBadgeTag);
            badge->setPosition(hs.width / 2, panel_.badgeHeightFraction * hs.height);
        }
    }
}

void CatalogueScreen::buildSide() {
    categoryPanelSprite = addPanelSprite(panelLayer, panel_.categoryPanel);
    buildCategoryList(categoryPanelSprite);
    itemPanelSprite = addPanelSprite(panelLayer, panel_.itemPanel);
    for (int c = 1; c <= categoryCount; ++c) buildItemList(c, itemPanelSprite);
    itemLists[currentCategory]->setScale(1);
    if (panel_.categoryIntro) {
        categoryList->jumpToEnd();
        categoryList->scrollToStart(0.3f, false);
    }
    // Opens category 1 by the same path as a tap, so the first list gets its slide, sound and
    // highlight too.
    changeMainScrool(1);
}

void CatalogueScreen::buildDrawer() {
    categoryPanelSprite = addPanelSprite(panelLayer, panel_.categoryPanel);
    buildCategoryList(categoryPanelSprite);
    // These lists share the panel sprite with the category list, which is why opening one slides
    // the category list away.
    for (int c = 1; c <= categoryCount; ++c) buildItemList(c, categoryPanelSprite);

    closeButton = addChild(make<Button>("Close.png", "", ""), 5);
    closeButton->setScale(0);
    // Over the open list's top right corner, wherever the play area lies.
    closeButton->setPosition(playAreaPoint(panel_.closePoint.x, panel_.closePoint.y));
    closeButton->setTouchHandler([this](Widget* w, TouchEvent t) { uiCloseButtonAction(w, t); });
    // Closed: the category list shows, every item list is at scale 0.
}

// ---- touches -------------------------------------------------------------------------------

void CatalogueScreen::mainPanelAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type != TouchEvent::ENDED) return;
    if (panel_.layout == PanelLayout::Drawer) {
        playEffectOnce("tap_sound.mp3");
        changeMainScrool(sender->tag());
        return;
    }
    if (panel_.categoryGateBefore > 0) setToucheOff(panel_.categoryGateBefore);
    buttonClickAction(sender);
    changeMainScrool(sender->tag());
}

void CatalogueScreen::changeMainScrool(int n) {
    // This keeps the vector lookups below within 1..categoryCount; slot 0 holds null pointers.
    if (n < 1 || n > categoryCount) return;
    if (panel_.layout == PanelLayout::Side) changeMainScroolSide(n);
    else changeMainScroolDrawer(n);
}

void CatalogueScreen::changeMainScroolSide(int n) {
    playEffectOnce("Penal_1.mp3");
    if (Node* old = categoryItems[currentCategory]) {
        // Stopped before the scale is reset, as an action still running could overwrite it.
        old->stopAllActions();
        old->setScale(1);
    }
    // Hiding comes before showing because n may be the current category, as in the first call from
    // buildSide; the other way round, its list would end up hidden.
    itemLists[currentCategory]->setScale(0);
    currentCategory = n;
    itemLists[n]->jumpToEnd();
    itemLists[n]->setScale(1);
    itemLists[n]->scrollToStart(0.3f, false);
    buttonSelectAction(categoryItems[n]);
    if (panel_.categoryGateInScroll > 0) setToucheOff(panel_.categoryGateInScroll);
}

void CatalogueScreen::changeMainScroolDrawer(int n) {
    // A second category tapped while the buttons slide away: its list replaces the first.
    if (currentCategory != 0 && currentCategory != n) itemLists[currentCategory]->setScale(0);
    currentCategory = n;
    // Jumping to the end and scrolling back lets the items run past as the list opens.
    itemLists[n]->jumpToEnd();
    itemLists[n]->setScale(1);
    itemLists[n]->scrollToStart(0.3f, false);
    categoryList->run(act::moveTo(0.2f, {categoryPanelSprite->contentSize().width / 2, -510}));
    closeButton->run(act::sequence(act::scaleTo(0.1f, 0.7f * designScaleX(), 0.7f * designScaleY()),
                                   act::scaleTo(0.1f, 0.6f * designScaleX(), 0.6f * designScaleY())));
    playEffectOnce("Penal_1.mp3");
}

void CatalogueScreen::uiCloseButtonAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type != TouchEvent::ENDED) return;
    // A second quick tap finds the button still shrinking, or nothing open.
    if (currentCategory == 0 || sender->isRunningActions()) return;
    playEffectOnce("tap_sound.mp3");
    closeButton->run(act::sequence(act::scaleTo(0.1f, closeButton->scaleX() + 0.1f), act::scaleTo(0.1f, 0.0f)));
    // The list must be hidden before currentCategory becomes 0, since slot 0 has no list.
    itemLists[currentCategory]->setScale(0);
    currentCategory = 0;
    categoryList->run(act::moveTo(0.2f, {categoryPanelSprite->contentSize().width / 2, panel_.categoryHomeY}));
}

void CatalogueScreen::subPanelAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type != TouchEvent::ENDED) return;
    buttonClickAction(sender);
    // Must name the same node that buildItemList hung the badge on, or a locked item would pass as
    // free.
    Node* holder = panel_.badgeOnCell ? sender->parent() : sender;
    if (holder && holder->childByTag(kBadgeTag)) {
        rewardCategory_ = currentCategory;
        requestRewardUnlock();
        return;
    }
    changeItems(sender->tag());
}

// ---- state -----------------------------------------------------------------------------------

Node* CatalogueScreen::badgeHolder(int c, int item) const {
    // Items count from 1 but list entries from 0, so item 1 is entry 0. The entry itself carries
    // the badge if badges sit on cells or nothing is wrapped; otherwise it is the cell's first
    // child, the thumbnail.
    if (c < 1 || c > categoryCount || !itemLists[c]) return nullptr;
    Node* n = itemLists[c]->item(size_t(item - 1));
    if (!n || panel_.badgeOnCell || panel_.itemList.cell == CellKind::None) return n;
    return n->children().empty() ? nullptr : n->children().front().get();
}

bool CatalogueScreen::isLocked(int c, int item) const {
    Node* h = badgeHolder(c, item);
    return h && h->childByTag(kBadgeTag);
}

void CatalogueScreen::unlockOfferedItems() {
    // With the drawer closed meanwhile, the category whose item was tapped is unlocked.
    int c = currentCategory != 0 ? currentCategory : rewardCategory_;
    for (int i = 1; i <= 10; ++i)
        if (Node* h = badgeHolder(c, i))
            if (Node* badge = h->childByTag(kBadgeTag)) badge->removeFromParent(true);
}

// Marking a category twice does no harm: the flag stays set and the tick is sent to the same scale
// again.
void CatalogueScreen::markDone(int c) {
    if (c < 1 || c > categoryCount) return;
    doneFlags[c] = true;
    if (doneTicks[c]) doneTicks[c]->run(act::scaleTo(0.2f, 0.5f));
}

bool CatalogueScreen::allDone() const {
    // Starts at 1 because slot 0 is never marked and would keep the result false for good.
    for (int c = 1; c <= categoryCount; ++c)
        if (!doneFlags[c]) return false;
    return true;
}

void CatalogueScreen::checkIsLevelComplete() {
    if (allDone()) displayCompletePopup();
}
