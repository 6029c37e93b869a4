#include "engine/render/renderer.h"

namespace engine {

int countBatches(const DrawList& list) {
    int calls = 0;
    const DrawCommand* prev = nullptr;
    for (const auto& c : list) {
        if (c.kind != DrawCommand::Kind::Triangles) {
            prev = nullptr;
            continue;
        }
        if (c.indices.empty()) continue;
        if (!prev || prev->texture.get() != c.texture.get() || !(prev->blend == c.blend)) ++calls;
        prev = &c;
    }
    return calls;
}

void NullRenderer::drawFrame(const DrawList& list, Size, Size) {
    drawCalls_ = countBatches(list);
    if (keepFrames) last_ = list;
}

}  // namespace engine
