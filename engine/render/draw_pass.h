// Collects the commands of one pass (the screen, one canvas drawing, or one
// clipping node's content) and orders them by global z, stable within a group.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class DrawPass {
public:
    // A new command belonging to `node`, drawn in the group of `globalZ`.
    DrawCommand& add(const Node* node, float globalZ);
    // A block of commands kept together (a clipping node and its content).
    void addBlock(float globalZ, DrawList block);
    // Groups in increasing global z, each in traversal order.
    DrawList finish();
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        float globalZ;
        DrawList commands;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
