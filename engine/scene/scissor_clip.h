// Rectangle clipping for scrolling lists and pages: what a node draws is cut to
// an axis-aligned rectangle of the target (a scissor box), without a stencil.
//
// A widget that clips overrides visit and hands its normal drawing to the helper:
//
//   void ScrollList::visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) {
//       if (!clipping_) return Node::visit(pass, parentWorld, parentOpacity);
//       Rect box{0, 0, contentSize().width, contentSize().height};   // in this node's space
//       visitScissored(*this, pass, parentWorld, box,
//                      [&](DrawPass& inner) { Node::visit(inner, parentWorld, parentOpacity); });
//   }
//
// The box goes through the node's world transform and, if turned, its bounds
// are used. Everything drawn inside becomes one block in the group of the node's
// global z (global z sorts within the block, as in a pass of its own). Nested
// scissor boxes intersect. The same rectangle in pass units, for hit tests
// ("inside any clipping"), comes from scissorRectInPass.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace engine {

// `localBox` in `node`'s own space, taken through its transform under `parentWorld`.
Rect scissorRectInPass(const Node& node, const Affine& parentWorld, const Rect& localBox);

void visitScissored(const Node& node, DrawPass& pass, const Affine& parentWorld, const Rect& localBox,
                    const std::function<void(DrawPass& inner)>& drawContent);

}  // namespace engine
