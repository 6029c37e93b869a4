/*
 * Gathers draw commands in traversal order and sorts them by global z once, in finish(). The
 * commands stay where they were appended; what gets sorted is a short list of runs, each naming a
 * stretch of neighbours with equal z. add() and addBlock() append first and then call extend() to
 * record the stretch.
 */
#include "engine/render/draw_pass.h"

#include <algorithm>
#include <iterator>

namespace engine {

DrawPass DrawPass::clippedTo(const Rect& box) const {
    if (!bounded_) return DrawPass(box);
    // Boxes that don't meet give an empty but still bounded view: 0..10 with 20..30 gives x0 = 20,
    // x1 = 10 and width 0.
    float x0 = std::max(view_.minX(), box.minX()), y0 = std::max(view_.minY(), box.minY());
    float x1 = std::min(view_.maxX(), box.maxX()), y1 = std::min(view_.maxY(), box.maxY());
    return DrawPass(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
}

bool DrawPass::sees(const Affine& world, const Rect& local) const {
    if (!bounded_) return true;
    Rect r = world.applyToRect(local);
    // Strictly outside only: a quad that touches the view's edge still counts.
    return r.maxX() >= view_.minX() && r.minX() <= view_.maxX() && r.maxY() >= view_.minY() &&
           r.minY() <= view_.maxY();
}

void DrawPass::extend(float globalZ, size_t count) {
    // Expects the new commands to be in the list already, as its last `count` entries.
    size_t end = commands_.size();
    if (!runs_.empty() && runs_.back().globalZ == globalZ && runs_.back().end == end - count)
        runs_.back().end = end;
    else
        runs_.push_back({globalZ, end - count, end});
}

DrawCommand& DrawPass::add(const Node* node, float globalZ) {
    auto& cmd = commands_.emplace_back();
    cmd.node = node;
    extend(globalZ, 1);
    return commands_.back();
}

void DrawPass::addBlock(float globalZ, DrawList block) {
    if (block.empty()) return;
    size_t n = block.size();
    commands_.insert(commands_.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    extend(globalZ, n);
}

DrawList DrawPass::finish() {
    DrawList out;
    if (runs_.size() <= 1) {
        out.swap(commands_);
    } else {
        // Stability keeps traversal order within one z: runs with z 0, 1, 0 come out as first,
        // third, second.
        std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.globalZ < b.globalZ; });
        out.reserve(commands_.size());
        for (auto& r : runs_)
            for (size_t i = r.begin; i < r.end; ++i) out.push_back(std::move(commands_[i]));
        commands_.clear();
    }
    runs_.clear();
    return out;
}

void appendQuad(DrawCommand& cmd, const Affine& world, const Rect& local,
                float u0, float v0, float u1, float v1, Color4 c) {
    // Most commands hold one quad: one allocation each instead of several.
    if (cmd.verts.empty()) {
        cmd.verts.reserve(4);
        cmd.indices.reserve(6);
    }
    // Indices count from the command's own first vertex, so a second quad has base 4 and adds 4,
    // 5, 6, 4, 6, 7.
    auto base = static_cast<uint16_t>(cmd.verts.size());
    Vec2 p[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                 world.apply({local.maxX(), local.maxY()}), world.apply({local.minX(), local.maxY()})};
    float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) cmd.verts.push_back({p[i].x, p[i].y, us[i], vs[i], c.r, c.g, c.b, c.a});
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) cmd.indices.push_back(static_cast<uint16_t>(base + i));
}

}  // namespace engine
