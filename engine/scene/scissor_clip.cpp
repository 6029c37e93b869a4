/*
 * Draws a node's content into a narrowed pass, then hands the result to the outer pass as one
 * block between a scissor push and its matching pop.
 */
#include "engine/scene/scissor_clip.h"

#include "engine/render/draw_pass.h"

namespace engine {

Rect scissorRectInPass(const Node& node, const Affine& parentWorld, const Rect& localBox) {
    return node.nodeToParent().then(parentWorld).applyToRect(localBox);
}

void visitScissored(const Node& node, DrawPass& pass, const Affine& parentWorld, const Rect& localBox,
                    const std::function<void(DrawPass& inner)>& drawContent) {
    if (node.drawsNothing()) return;
    Rect box = scissorRectInPass(node, parentWorld, localBox);
    DrawPass inner = pass.clippedTo(box);
    drawContent(inner);
    // Content that drew nothing adds no block, which saves a pointless push and pop.
    if (inner.empty()) return;

    DrawList block;
    DrawCommand push;
    push.kind = DrawCommand::Kind::ScissorPush;
    push.node = &node;
    push.scissor = box;
    block.push_back(std::move(push));
    for (auto& c : inner.finish()) block.push_back(std::move(c));
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::ScissorPop;
    pop.node = &node;
    block.push_back(std::move(pop));
    // Added as one block so that sorting by global z cannot separate the content from its scissor
    // commands.
    pass.addBlock(node.globalZ(), std::move(block));
}

}  // namespace engine
