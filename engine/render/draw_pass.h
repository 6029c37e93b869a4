// Collects the commands of one pass (the screen, one canvas drawing, or one
// clipping node's content) and orders them by global z, stable within a group.
// A pass may know its view (the target's area, cut by the clips around it):
// quads wholly outside it cannot be seen, and drawing code leaves them out.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class DrawPass {
public:
    // A pass that sees everything.
    DrawPass() = default;
    // A pass that sees only `view`, in its own units.
    explicit DrawPass(const Rect& view) : view_(view), bounded_(true) {}
    // A pass for content clipped to `box` inside this one: it sees their overlap.
    DrawPass clippedTo(const Rect& box) const;
    // A pass for other content in the same place (a clipping node's).
    DrawPass alike() const { return bounded_ ? DrawPass(view_) : DrawPass(); }
    // Can a quad of `local` taken through `world` show at all?
    bool sees(const Affine& world, const Rect& local) const;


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
    Rect view_;
    bool bounded_ = false;
};

}  // namespace engine
