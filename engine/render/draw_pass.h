// Collects the commands of one pass (the screen, one canvas drawing, or one
// clipping node's content) and orders them by global z, stable within a group.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class DrawPass {
public:
    // A new command belonging to `node`, drawn in the group of `globalZ`.
    // The reference is good until the next add or addBlock.
    DrawCommand& add(const Node* node, float globalZ);
    // A block of commands kept together (a clipping node and its content).
    void addBlock(float globalZ, DrawList block);
    // Groups in increasing global z, each in traversal order; empties the pass.
    DrawList finish();
    bool empty() const { return commands_.empty(); }

private:
    // A run of consecutive commands of one global z.
    struct Run {
        float globalZ;
        size_t begin, end;
    };
    void extend(float globalZ, size_t count);

    DrawList commands_;
    std::vector<Run> runs_;
};

}  // namespace engine
