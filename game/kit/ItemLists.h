// The scrolling lists of items the level screens share: catalogue panels,
// backdrop and design strips. They bounce, clip, swallow their touches and
// show no scroll bar; each screen sets where the list is anchored and placed.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/scroll_list.h"

engine::RefPtr<engine::ScrollList> makeItemList(engine::ListDirection direction, engine::Size size, float margin,
                                                engine::Padding padding);
