// A plain widget: an invisible cell with a content size that holds other nodes,
// such as a picture wrapped to give a list item its own size. Anchored at its
// bottom-left corner, so its position is where its box starts. Touches are off
// until switched on.
#pragma once

#include "engine/ui/widget.h"

namespace engine {

class PlainWidget : public Widget {
public:
    PlainWidget() = default;
    explicit PlainWidget(Size size) { setContentSize(size); }
    const char* kind() const override { return "plainwidget"; }
};

}  // namespace engine
