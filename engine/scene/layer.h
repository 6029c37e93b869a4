// Layers fill the visible area: their position is their bottom-left corner and
// they scale and rotate about their centre. A colour layer also paints itself.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    // Content size: the visible area of the running engine (640 x 1136 without one).
    Layer();
    const char* kind() const override { return "layer"; }
};

class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4 color);
    ColorLayer(Color4 color, Size size);
    const char* kind() const override { return "colorlayer"; }
    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;
    BlendFunc blend;
};

}  // namespace engine
