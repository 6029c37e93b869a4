/*
 * Logs the beginning and the end of a widget touch; other touch events pass without a line.
 */
#include "game/kit/WidgetLog.h"

#include "engine/platform/engine.h"

void logWidgetTouch(engine::TouchEvent type) {
    auto& sys = engine::Engine::get().system();
    if (type == engine::TouchEvent::BEGAN) sys.log("marigold", "Widget::TouchEventType::BEGAN");
    else if (type == engine::TouchEvent::ENDED) sys.log("marigold", "Widget::TouchEventType::ENDED");
}
