/*
 * Builds a list with the settings the item panels have in common and returns it as a counted
 * reference, which the caller has to keep or add to a node.
 */
#include "game/kit/ItemLists.h"

using namespace engine;

RefPtr<ScrollList> makeItemList(ListDirection direction, Size size, float margin, Padding padding) {
    auto list = make<ScrollList>(direction);
    list->setContentSize(size);
    list->setItemMargin(margin);
    list->setPadding(padding);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setClippingEnabled(true);
    list->setSwallowTouches(true);
    // The scroll bar is never seen.
    list->setScrollBarAutoHideTime(-1);
    list->setScrollBarColor({0, 255, 0});
    list->setScrollBarWidth(0);
    list->setScrollBarOpacity(0);
    return list;
}
