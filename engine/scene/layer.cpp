/*
 * Sizes layers to fill the view, and paints a colour layer as one quad in its node's colour and
 * opacity.
 */
#include "engine/scene/layer.h"

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"

namespace engine {

namespace {
Size visibleSize() {
    Engine* e = Engine::current();
    return e ? e->view().visibleSize() : Size{640, 1136};
}
}  // namespace

Layer::Layer() {
    setContentSize(visibleSize());
    // With a corner position, nodeToParent() adds the anchor offset, so a 640 x 1136 layer at (0,
    // 0) turns about (320, 568).
    setAnchor({0.5f, 0.5f});
    setPositionIsCorner(true);
}

ColorLayer::ColorLayer(Color4 color) : ColorLayer(color, visibleSize()) {}

ColorLayer::ColorLayer(Color4 color, Size size) {
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    // At opacity 0 the quad is left out only if the blend reports that the target stays unchanged.
    if (opacity == 0 && blend.keepsTargetWhenClear()) return;
    if (!pass.sees(world, {0, 0, s.width, s.height})) return;
    auto& cmd = pass.add(this, globalZ());
    cmd.blend = blend;
    appendQuad(cmd, world, {0, 0, s.width, s.height}, 0, 0, 1, 1, premultipliedColor(opacity));
}

}  // namespace engine
