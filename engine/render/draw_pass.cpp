#include "engine/render/draw_pass.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawPass::add(const Node* node, float globalZ) {
    entries_.push_back({globalZ, {}});
    auto& cmd = entries_.back().commands.emplace_back();
    cmd.node = node;
    return cmd;
}

void DrawPass::addBlock(float globalZ, DrawList block) {
    entries_.push_back({globalZ, std::move(block)});
}

DrawList DrawPass::finish() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
    DrawList out;
    size_t n = 0;
    for (auto& e : entries_) n += e.commands.size();
    out.reserve(n);
    for (auto& e : entries_)
        for (auto& c : e.commands) out.push_back(std::move(c));
    entries_.clear();
    return out;
}

void appendQuad(DrawCommand& cmd, const Affine& world, const Rect& local,
                float u0, float v0, float u1, float v1, Color4 c) {
    auto base = static_cast<uint16_t>(cmd.verts.size());
    Vec2 p[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                 world.apply({local.maxX(), local.maxY()}), world.apply({local.minX(), local.maxY()})};
    float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) cmd.verts.push_back({p[i].x, p[i].y, us[i], vs[i], c.r, c.g, c.b, c.a});
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) cmd.indices.push_back(static_cast<uint16_t>(base + i));
}

}  // namespace engine
