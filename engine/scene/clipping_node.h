// A node whose children show only where its stencil node draws. The stencil
// is not a child: it is drawn (into the stencil buffer only) with this node's
// world transform as its parent's, so it can also be a child somewhere else.
//
//   auto* clip = layer->addChild(make<ClippingNode>(make<Sprite>("Mask.png")));
//   clip->setAlphaThreshold(0.05f);   // stencil pixels with alpha above 0.05 count
//   clip->setInverted(false);         // true: children show where the stencil does not
//   clip->addChild(make<Sprite>("Photo.png"));
//
// Threshold 1 (the default) takes every pixel the stencil's quads cover, whatever
// its alpha. With no stencil (or one that draws nothing) the children are hidden,
// or all shown when inverted. Clipping nodes nest up to 8 deep; deeper ones draw
// their children unclipped. The clipping node and all it clips form one block in
// its parent's pass, in the group of the clipping node's global z; inside, the
// stencil and the children are each ordered by global z as a pass of their own.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    explicit ClippingNode(RefPtr<Node> stencil) : stencil_(std::move(stencil)) {}
    const char* kind() const override { return "clippingnode"; }

    Node* stencil() const { return stencil_.get(); }
    void setStencil(RefPtr<Node> stencil) { stencil_ = std::move(stencil); }
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    bool inverted() const { return inverted_; }
    void setInverted(bool i) { inverted_ = i; }

    void visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
