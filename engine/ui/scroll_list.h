// A scrolling list: items appended in order along one direction inside the
// inner container.
//
// Layout (redone on every change to the list; call relayout() after resizing an
// item yourself). Each item takes the room of its bounding box (content size
// times scale). Along the direction: the start padding, the items with the item
// margin between neighbours, the end padding. A horizontal list runs left to
// right from the left padding; a vertical one top to bottom from the top
// padding. The container is as long as that (or as the view, when shorter) and
// as wide as the view across. Across the direction an item is centred between
// the two cross paddings, or set against one of them (ItemAlign). An item's
// position is wherever its own anchor falls in its box: the centre for pictures
// and buttons, the box's bottom-left corner for plain widgets.
//
// Container positions: horizontal lists at x = 0 at the start (left end) and
// x = viewWidth - containerWidth at the end (right end), y = 0; vertical lists
// at y = viewHeight - containerHeight at the start (top end) and y = 0 at the
// end (bottom end), x = 0. A list shows its start when first filled.
#pragma once

#include "engine/ui/scroller.h"

namespace engine {

enum class ListDirection { Horizontal, Vertical };

// Where items sit across the direction: Left and Right for vertical lists, Top
// and Bottom for horizontal ones; anything else centres.
enum class ItemAlign { Center, Left, Right, Top, Bottom };

class ScrollList : public Scroller {
public:
    explicit ScrollList(ListDirection direction = ListDirection::Vertical);
    const char* kind() const override { return "scrolllist"; }

    ListDirection direction() const { return direction_; }
    void setDirection(ListDirection d);
    ItemAlign itemAlign() const { return align_; }
    void setItemAlign(ItemAlign a);

    // Appends an item (any node; usually a widget) and returns it.
    template <class T>
    T* addItem(RefPtr<T> item) {
        T* raw = item.get();
        container()->addChild(std::move(item));
        relayout();
        return raw;
    }
    size_t itemCount() const { return container()->children().size(); }
    // Item i in order of adding, or null.
    Node* item(size_t i) const;
    void removeItem(size_t i);
    void removeAllItems();

    // Start: the left end (horizontal) or the top end (vertical); end: right or bottom.
    void jumpToStart();
    void jumpToEnd();
    // Over `seconds`; attenuated eases out (fast, then slowing), else steady speed.
    void scrollToStart(float seconds, bool attenuated);
    void scrollToEnd(float seconds, bool attenuated);

    void relayout() override;

protected:
    bool horizontal() const override { return direction_ == ListDirection::Horizontal; }
    void released(float speed) override;

private:
    ListDirection direction_;
    ItemAlign align_ = ItemAlign::Center;
};

}  // namespace engine
