/*
 * Draws the node and its children into a pass of their own, then wraps the commands as one block:
 * ClipBegin, the stencil's commands, ClipContent, the clipped commands, ClipEnd. The parent pass
 * receives the whole sequence in one addBlock() call.
 */
#include "engine/scene/clipping_node.h"

#include "engine/render/draw_pass.h"

namespace engine {

void ClippingNode::visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) {
    if (drawsNothing()) return;
    sortChildren();
    Affine world = nodeToParent().then(parentWorld);
    // Adding 127 rounds to the nearest value: 200 and 200 give 40127 / 255 = 157, where plain
    // division would give 156.
    auto op = static_cast<uint8_t>((opacity() * parentOpacity + 127) / 255);

    DrawPass inner = pass.alike();
    visitChildren(inner, world, op, true);
    draw(inner, world, op);
    visitChildren(inner, world, op, false);
    if (inner.empty()) return;  // nothing to show, so no stencil work either

    DrawList block;
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::ClipBegin;
    begin.node = this;
    begin.alphaThreshold = alphaThreshold_;
    begin.inverted = inverted_;
    block.push_back(std::move(begin));

    if (stencil_) {
        DrawPass stencilPass = pass.alike();
        // Starts from full opacity, so fading this node does not fade its stencil.
        stencil_->visit(stencilPass, world, 255);
        for (auto& c : stencilPass.finish()) block.push_back(std::move(c));
    }

    DrawCommand content;
    content.kind = DrawCommand::Kind::ClipContent;
    content.node = this;
    block.push_back(std::move(content));

    for (auto& c : inner.finish()) block.push_back(std::move(c));

    DrawCommand end;
    end.kind = DrawCommand::Kind::ClipEnd;
    end.node = this;
    block.push_back(std::move(end));
    pass.addBlock(globalZ(), std::move(block));
}

}  // namespace engine
